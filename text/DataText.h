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

// The line of an empty column of a picture 32 rows high: every line has its length, only its bit
// characters differ. A lower picture's lines are its beginning, a byte literal for every eight rows.
constexpr std::string_view EmptyColumnLine = "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
// The line of an empty column of a picture so high.
constexpr std::string_view EmptyColumnLineOf(int height)
{
    return EmptyColumnLine.substr(0, 2 + 14 * static_cast<std::size_t>(BytesPerColumn(height)));
}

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

// The row whose cell is the visit-th (0..height - 1) bit character of a line of a picture so high.
int RowOfVisit(int visit, bool mirror, int height);

// The row whose cell is written as the digit (0..7 from the left) of the byte (0..height / 8 - 1) of
// a line of a picture so high.
int RowOfDigit(int byte, int digit, bool mirror, bool mirrorBits, int height);

// Where a cell is written in the text, counted from 1 as a reader counts: the line, the byte
// literal within it (1..height / 8) and the digit within that literal (1..8 from the left). Trimmed
// when trimming leaves the cell's column out.
struct CellPlace {
    bool trimmed = false;
    int line = 0;
    int byte = 0;
    int digit = 0;
};
CellPlace PlaceOfCell(const TBitImage &picture, int column, int row, const DataOptions &options);
// The same for a text of a picture so high whose lines hold the columns of the range, its first data
// line being line firstLine (counted from 0).
CellPlace PlaceOfCell(ColumnRange range, int firstLine, int column, int row, const DataOptions &options,
                      int height);

// The group unchanged, or reversed (8th character first) when the bytes are mirrored.
TByteGroup ByteBits(const TByteGroup &bits, bool mirrorBits);

// The bit characters of byte (0..height / 8 - 1) of the line of a column (bit y for row y) of a picture
// so high, as the line writes them.
TByteGroup WrittenBits(std::uint32_t column, int byte, bool mirror, bool mirrorBits, int height);
// The byte values of a column's line, each the number its bit characters spell: the first height / 8
// of the four, the others 0.
using TColumnBytes = std::array<std::uint8_t, MostBytesPerColumn>;
TColumnBytes ColumnBytes(std::uint32_t column, bool mirror, bool mirrorBits, int height);
// The number eight bit characters spell, the first the highest bit.
std::uint8_t ValueOfBits(const TByteGroup &bits);

// One line per output column (58 characters at 32 rows, 14 fewer for every byte less), lines joined
// by CR LF, none after the last, under the four options.
std::string BuildDataText(const TBitImage &picture, const DataOptions &options);
// The lines of the columns in the range, whatever the trim option says.
std::string BuildDataLines(const TBitImage &picture, ColumnRange range, const DataOptions &options);
// The same lines appended to the text.
void AppendDataLines(std::string &text, const TBitImage &picture, ColumnRange range,
                     const DataOptions &options);
