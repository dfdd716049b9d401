// The tool bar's and the flips' pictures, drawn small in the grid's purple.
#pragma once

#include "tools/ToolBox.h"

#include <QIcon>

QIcon ToolIcon(ToolKind kind);
// Two triangles, one the other turned over: left to right, or top to bottom.
QIcon FlipIcon(bool leftRight);
