// Conversion of the picture into BASIC data statements, one per pixel column.
#pragma once

#include <array>
#include <string>

class TBitImage;

// The eight "0"/"1" characters of one byte, most significant first as written.
using TByteGroup = std::array<char, 8>;

// The group unchanged, or reversed (8th character first) when the bytes are mirrored.
TByteGroup ByteBits(const TByteGroup &bits, bool mirrorBits);

// One line of 58 characters per output column, lines joined by CR LF, none after the last.
// mirror: rows read bottom-up; trim: empty columns at both ends left out (an empty picture
// is output whole); mirrorBits: bit characters of each byte reversed; columnOrder: lines
// run left to right instead of right to left.
std::string BuildDataText(const TBitImage &picture, bool mirror, bool trim, bool mirrorBits,
                          bool columnOrder);
