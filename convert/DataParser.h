// Reads data statements back into the picture they were made from: the inverse of the data text.
#pragma once

#include "DataText.h"
#include "TBitImage.h"

#include <string>
#include <string_view>

struct DataParseResult {
    bool ok = false;
    // One column per statement, laid out so that the text made from it under the same options
    // gives the statements again.
    TBitImage picture;
    // When not ok: the line (counted from 1; 0 when no single line is at fault) and a German
    // message (UTF-8) that names the line and says what was expected there.
    int errorLine = 0;
    std::string error;
};

// Reads the text as a program holds it: each statement is "Data" (any case) and four byte values
// separated by commas, a value being &B with 1 to 8 binary digits, &H with 1 or 2 hex digits or a
// decimal 0 to 255; a comment (' or REM) may follow the values. Blank lines, comment lines and
// label lines ("Name:") are skipped; lines may end in LF, CR LF or CR, and a UTF-8 byte order mark
// may lead. Anything else, no statement at all or more than 1000 statements is an error. The
// options' trim has no effect: columns it left out cannot be known.
DataParseResult ParseDataText(std::string_view text, const DataOptions &options);
