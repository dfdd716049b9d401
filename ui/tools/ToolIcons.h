// The tool bar's pictures: each tool's shape drawn small, in the grid's purple.
#pragma once

#include "tools/ToolBox.h"

#include <QIcon>

QIcon ToolIcon(ToolKind kind);
