// Reads the bytes back from a C array or Python bytes as the text formats write them: the array of
// the frames' bytes and, for several frames, the array of their durations ("<name>_dauer_ms").
#pragma once

#include "text/DataText.h"

#include <string>
#include <string_view>
#include <vector>

// A frame's lines as read, with the line of the text (counted from 1) where the frame begins.
struct ReadBlock {
    int line = 0;
    std::vector<TColumnBytes> lines;
};

struct ArrayTextRead {
    bool ok = false;
    std::vector<ReadBlock> blocks; // one for an array of one picture
    int bytesPerColumn = 4;        // one for every eight rows of the pictures
    std::vector<int> durations;    // empty when the text gives none
    int durationsLine = 0;
    // When not ok: the line (counted from 1; 0 when no single line is at fault) and a German
    // message (UTF-8) that says what was expected there, without the line.
    int errorLine = 0;
    std::string error;
};

// Whether the text, C and Python comments, directives and line breaks skipped, starts with the
// definition of an array: words and sizes before a single "=" and then a list, as in "const uint8_t
// name[] PROGMEM = {" or "name = bytes((" ("import" lines before it count among the words).
bool StartsWithArrayDefinition(std::string_view text);

// Reads definitions "type name[...] = { ... };" or "name = bytes((...))" / "name = [bytes((...)),
// ...]": values in nested braces, brackets or parentheses, each a number from 0 to 255 as the
// language spells it (decimal, 0x hex, 0b binary, octal with a leading 0 in C or with 0o in Python);
// comments (//, /* */, #) and directives are skipped. The first definition's "{" makes the text C,
// anything else Python. A column's values are those a line of the text holds, as the formats write
// them: when every line of the bytes' lists holds as many values, one to four, that many make a
// column (one for every eight rows); a line of another number is an error naming it, unless some
// line holds more than four, as in a list written on one line: then four make a column, as they
// always did. The array whose name ends in "_dauer_ms" holds the durations, 10 to 10000 milliseconds
// each. A text of more than 1000 frames of 4096 columns, 1000 durations or 6000 lists in all is
// refused as soon as it has them, so no text makes the reader keep much more than the text itself.
ArrayTextRead ReadArrayText(std::string_view text);
