// Conversion of the picture into BASIC data statements, one per pixel column, and the layout that
// says which line holds a column and which digit holds a cell.
#pragma once

#include "model/DataOptions.h"
#include "model/TBitImage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The line of an empty column: every line has its length, only its bit characters differ.
constexpr std::string_view EmptyColumnLine = "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";

// The eight "0"/"1" characters of one byte, most significant first as written.
using TByteGroup = std::array<char, 8>;

// The columns that get a line: all, or with trim those from the first to the last with a set
// cell (all when no cell is set).
struct ColumnRange {
    int first;
    int last;
};
ColumnRange OutputColumns(const TBitImage &picture, bool trim);
// The same rule for pictures width columns wide, told for each column whether it has a set cell (in
// any of the frames, for a text of several).
ColumnRange OutputColumns(int width, bool trim, const std::function<bool(int)> &hasSetCell);

// The line (0-based) that holds the column, which lies within the range.
int LineOfColumn(int column, ColumnRange range, bool columnOrder);
// The column that the line (0-based) holds: the inverse of LineOfColumn.
int ColumnOfLine(int line, ColumnRange range, bool columnOrder);

// The row whose cell is the visit-th (0..31) bit character of a line.
int RowOfVisit(int visit, bool mirror);

// The row whose cell is written as the digit (0..7 from the left) of the byte (0..3) of a line.
int RowOfDigit(int byte, int digit, bool mirror, bool mirrorBits);

// Where a cell is written in the text, counted from 1 as a reader counts: the line, the byte
// literal within it (1..4) and the digit within that literal (1..8 from the left). Trimmed when
// trimming leaves the cell's column out.
struct CellPlace {
    bool trimmed = false;
    int line = 0;
    int byte = 0;
    int digit = 0;
};
CellPlace PlaceOfCell(const TBitImage &picture, int column, int row, const DataOptions &options);
// The same for a text whose lines hold the columns of the range, its first data line being line
// firstLine (counted from 0).
CellPlace PlaceOfCell(ColumnRange range, int firstLine, int column, int row, const DataOptions &options);

// The group unchanged, or reversed (8th character first) when the bytes are mirrored.
TByteGroup ByteBits(const TByteGroup &bits, bool mirrorBits);

// The bit characters of byte (0..3) of a column's line, as the line writes them.
TByteGroup WrittenBits(const TPixelColumn &column, int byte, bool mirror, bool mirrorBits);
// The four byte values of a column's line, each the number its bit characters spell.
using TColumnBytes = std::array<std::uint8_t, 4>;
TColumnBytes ColumnBytes(const TPixelColumn &column, bool mirror, bool mirrorBits);
// The number eight bit characters spell, the first the highest bit.
std::uint8_t ValueOfBits(const TByteGroup &bits);

// One line of 58 characters per output column, lines joined by CR LF, none after the last, under
// the four options.
std::string BuildDataText(const TBitImage &picture, const DataOptions &options);
// The lines of the columns in the range, whatever the trim option says.
std::string BuildDataLines(const TBitImage &picture, ColumnRange range, const DataOptions &options);
// The same lines appended to the text.
void AppendDataLines(std::string &text, const TBitImage &picture, ColumnRange range,
                     const DataOptions &options);
