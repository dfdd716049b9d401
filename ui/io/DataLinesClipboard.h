// Data lines through the clipboard: the output text copied out as one block, and Data lines from a
// program read back.
#pragma once

#include "text/DataParser.h"

class QString;

// The clipboard's text read as Data lines made under the options; more than 256 MiB of it (as much as of a
// file) is refused with a message.
DataParseResult DataLinesFromClipboard(const DataOptions &options);
// Puts the text on the clipboard, CR LF between its lines.
void CopyDataLines(const QString &text);
