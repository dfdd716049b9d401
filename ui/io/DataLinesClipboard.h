// Data lines through the clipboard: the output text copied out as one block, and Data lines from a
// program read back.
#pragma once

#include "text/DataParser.h"

#include <string>

// The clipboard's text read as Data lines made under the options; more than 256 MiB of it (as much as of a
// file) is refused with a message.
DataParseResult DataLinesFromClipboard(const DataOptions &options);
// Puts the text (lines joined by CR LF) on the clipboard as it is.
void CopyDataLines(const std::string &text);
