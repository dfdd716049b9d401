// Reads data statements back into the picture they were made from: the inverse of the data text.
#pragma once

#include "model/Frame.h"
#include "text/DataText.h"

#include <string>
#include <string_view>

struct DataParseResult {
    bool ok = false;
    // One frame for a text without frame labels, else one for each label. Each picture has one column
    // per statement, laid out so that the text made from it under the same options gives the
    // statements again.
    Frames frames;
    // When not ok: the line (counted from 1; 0 when no single line is at fault) and a German
    // message (UTF-8) that names the line and says what was expected there.
    int errorLine = 0;
    std::string error;
};

// Reads the text as a program holds it: each statement is "Data" (any case) and one to four byte
// values separated by commas, a value being &B with 1 to 8 binary digits, &H with 1 or 2 hex digits
// or a decimal 0 to 255; a comment (' or REM) may follow the values. Every statement of the pictures
// holds as many values, one for every eight rows: the pictures are 8 times that many rows high.
// Blank lines, comment lines and label lines ("Name:") are skipped; lines may end in LF, CR LF or
// CR, and a UTF-8 byte order mark may lead. Anything else, a statement of another number of values
// than the first, no statement at all or more than 4096 statements is an error. The options' trim
// has no effect: columns it left out cannot be known.
// A text with labels "Bild<k>:" (any case) holds frames: each label starts a frame's block, every
// block needs as many statements, at most 1000 frames; Data lines before the first label are an
// error. After the label "Dauer:" stand the durations, one for each frame, 10 to 10000 milliseconds,
// any number to a Data line, each perhaps marked as an integer ("100%"); without them every frame
// stands 100 ms.
// A text is read as a C array or Python bytes when its first statement, after blank lines, BASIC
// comments and labels (whatever they hold) and C or Python comments, defines an array (see
// StartsWithArrayDefinition); a column's bytes (see ReadArrayText) stand for a Data line.
DataParseResult ParseDataText(std::string_view text, const DataOptions &options);
