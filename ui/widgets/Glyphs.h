// The program's own images: button glyphs and menu images, from the SVGs in the resources.
#pragma once

#include <QIcon>

// The image of the given name, read and drawn from its SVG only when first shown, so that making a
// window renders none of its glyphs before the window is up.
QIcon Glyph(const char *name);
