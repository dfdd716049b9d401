// Data lines through the clipboard: the output text copied out as one block, and Data lines from a
// program read back.
#pragma once

#include "text/DataParser.h"

#include <functional>
#include <string>
#include <string_view>

// The clipboard's text read as Data lines made under the options; more than 256 MiB of it (as much as of a
// file) is refused with a message.
DataParseResult DataLinesFromClipboard(const DataOptions &options);
// Puts the text (lines joined by CR LF) on the clipboard as it is.
void CopyDataLines(const std::string &text);
// Puts a plain text on the clipboard that is written, in pieces handed to the sink, the first time a
// program asks for it, and then kept; it is about so many bytes long.
using TextWriter = std::function<void(const std::function<void(std::string_view)> &sink)>;
void CopyTextWhenAsked(std::size_t roughSize, TextWriter write);
