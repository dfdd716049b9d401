// What is kept between runs in the user's settings: the text's format, the options a display needs
// when the user asked for them to be kept, and the text dialog's pixel font.
#pragma once

#include "model/DataOptions.h"
#include "text/TextFormats.h"

#include <QString>

#include <optional>

// The output kept last time; the default output where none is kept or what is kept makes no sense.
OutputFormat LoadOutputFormat();
void SaveOutputFormat(const OutputFormat &output);

// The options to start with, when the display set-up was asked to keep its three boxes (trim
// unchecked); else none, and the boxes start unchecked.
std::optional<DataOptions> LoadStartOptions();
void SaveStartOptions(const DataOptions &options);

// The pixel font "Text einfügen…" took last, as PixelFont::Open takes it (a pattern or a file);
// empty when none was taken yet.
QString LoadPixelFontChoice();
void SavePixelFontChoice(const QString &choice);
