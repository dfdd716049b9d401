// Builds the data text straight into one buffer of its final size, in linear time.
#include "text/DataText.h"

#include "model/TBitImage.h"
#include "text/TextSpelling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#ifdef _MSC_VER
#include <stdlib.h>
#endif
#include <string_view>

namespace {

static_assert(EmptyColumnLine.size() == 58, "every data line of 32 rows has 58 characters");
static_assert(EmptyColumnLineOf(8) == "Data  &B00000000", "a line of 8 rows has one byte literal");
constexpr int BitsPerByte = 8;

// Byte k's bit characters follow "Data " and k earlier 14-character pieces (" &B" + 8 bits +
// " , ").
constexpr std::size_t bitsOffset(int byte) { return 8 + 14 * static_cast<std::size_t>(byte); }

// Copies eight bytes in reverse order, as one byte swap of a 64-bit word.
void CopyReversed8(const void *from, void *to)
{
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
#ifdef _MSC_VER
    word = _byteswap_uint64(word);
#else
    word = __builtin_bswap64(word);
#endif
    std::memcpy(to, &word, sizeof word);
}

// The eight bit characters of the cells from the given row down (bit y of the column is row y):
// cell by cell "1" when set, "0" when clear, worked on all eight at once. Every byte of a word
// takes all eight bits and keeps only its own, which adding 0x7F carries into the byte's top bit.
TByteGroup BitCharacters(std::uint32_t column, int firstRow)
{
    const std::uint64_t bits = (column >> firstRow) & 0xFFu;
    const std::uint64_t spread = (bits * 0x0101010101010101ULL) & 0x8040201008040201ULL;
    const std::uint64_t ones = ((spread + 0x7F7F7F7F7F7F7F7FULL) >> 7) & 0x0101010101010101ULL;
    const std::uint64_t characters = ones + 0x3030303030303030ULL;
    TByteGroup group;
    std::memcpy(group.data(), &characters, sizeof characters);
    return group;
}

// A byte's eight characters stand for eight neighbouring rows: from the top one down, or written
// the other way round when the rows are visited bottom-up or the bits mirrored (not both).
struct ByteSource {
    int top;
    bool reversed;
};
ByteSource SourceOfByte(int byte, bool mirror, bool mirrorBits, int height)
{
    const int first = RowOfVisit(BitsPerByte * byte, mirror, height);
    const int last = RowOfVisit(BitsPerByte * byte + BitsPerByte - 1, mirror, height);
    return {std::min(first, last), (first > last) != mirrorBits};
}

TByteGroup BitsFrom(std::uint32_t column, ByteSource source)
{
    TByteGroup group = BitCharacters(column, source.top);
    if (source.reversed)
        CopyReversed8(group.data(), group.data());
    return group;
}

// Where every byte of a line comes from, worked out once for all lines.
struct LineSources {
    std::array<ByteSource, MostBytesPerColumn> bytes{};
    int count = 0;
};
LineSources SourcesOfLine(bool mirror, bool mirrorBits, int height)
{
    LineSources sources;
    sources.count = BytesPerColumn(height);
    for (int byte = 0; byte < sources.count; ++byte)
        sources.bytes[static_cast<std::size_t>(byte)] = SourceOfByte(byte, mirror, mirrorBits, height);
    return sources;
}

void writeLine(char *out, std::string_view emptyLine, std::uint32_t column, const LineSources &sources)
{
    std::memcpy(out, emptyLine.data(), emptyLine.size());
    for (int byte = 0; byte < sources.count; ++byte) {
        const TByteGroup written = BitsFrom(column, sources.bytes[static_cast<std::size_t>(byte)]);
        std::memcpy(out + bitsOffset(byte), written.data(), written.size());
    }
}

} // namespace

TByteGroup WrittenBits(std::uint32_t column, int byte, bool mirror, bool mirrorBits, int height)
{
    return BitsFrom(column, SourceOfByte(byte, mirror, mirrorBits, height));
}

TColumnBytes ColumnBytes(std::uint32_t column, bool mirror, bool mirrorBits, int height)
{
    TColumnBytes bytes{};
    for (int byte = 0; byte < BytesPerColumn(height); ++byte)
        bytes[static_cast<std::size_t>(byte)] =
            ValueOfBits(WrittenBits(column, byte, mirror, mirrorBits, height));
    return bytes;
}

std::uint8_t ValueOfBits(const TByteGroup &bits)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The characters as 0 or 1 in the bytes of a word, the first in the lowest byte. One multiply
    // moves byte i's bit to bit 7 - i of the top byte; no two products meet, so nothing carries.
    std::uint64_t digits;
    std::memcpy(&digits, bits.data(), sizeof digits);
    digits -= 0x3030303030303030ULL;
    return static_cast<std::uint8_t>((digits * 0x8040201008040201ULL) >> 56);
#else
    unsigned value = 0;
    for (char bit : bits)
        value = value << 1 | static_cast<unsigned>(bit - '0');
    return static_cast<std::uint8_t>(value);
#endif
}

ColumnRange OutputColumns(const TBitImage &picture, bool trim)
{
    return OutputColumns(picture.Width(), trim, [&picture](int x) { return picture.HasSetCell(x); });
}

ColumnRange OutputColumns(int width, bool trim, const std::function<bool(int)> &hasSetCell)
{
    ColumnRange range{0, width - 1};
    if (!trim)
        return range;
    // A scan that finds no set cell leaves its bound alone, so an empty picture stays whole.
    for (int x = 0; x < width; ++x)
        if (hasSetCell(x)) {
            range.first = x;
            break;
        }
    for (int x = width - 1; x >= 0; --x)
        if (hasSetCell(x)) {
            range.last = x;
            break;
        }
    return range;
}

int LineOfColumn(int column, ColumnRange range, bool columnOrder)
{
    // By default the rightmost column comes first.
    return columnOrder ? column - range.first : range.last - column;
}

int ColumnOfLine(int line, ColumnRange range, bool columnOrder)
{
    // Lines and columns run in step, one way or the other, from the line of the first column.
    const int lineOfFirst = LineOfColumn(range.first, range, columnOrder);
    return range.first + (line > lineOfFirst ? line - lineOfFirst : lineOfFirst - line);
}

int RowOfVisit(int visit, bool mirror, int height) { return mirror ? height - 1 - visit : visit; }

int RowOfDigit(int byte, int digit, bool mirror, bool mirrorBits, int height)
{
    // The digit shows the visit that ByteBits puts in its place.
    TByteGroup visits;
    std::iota(visits.begin(), visits.end(), 0);
    return RowOfVisit(BitsPerByte * byte + ByteBits(visits, mirrorBits)[static_cast<std::size_t>(digit)],
                      mirror, height);
}

CellPlace PlaceOfCell(const TBitImage &picture, int column, int row, const DataOptions &options)
{
    return PlaceOfCell(OutputColumns(picture, options.trim), 0, column, row, options, picture.Height());
}

CellPlace PlaceOfCell(ColumnRange range, int firstLine, int column, int row, const DataOptions &options,
                      int height)
{
    CellPlace place;
    if (column < range.first || column > range.last) {
        place.trimmed = true;
        return place;
    }
    place.line = firstLine + LineOfColumn(column, range, options.columnOrder) + 1;
    for (int byte = 0; byte < BytesPerColumn(height); ++byte)
        for (int digit = 0; digit < BitsPerByte; ++digit)
            if (RowOfDigit(byte, digit, options.mirror, options.mirrorBits, height) == row) {
                place.byte = byte + 1;
                place.digit = digit + 1;
            }
    return place;
}

TByteGroup ByteBits(const TByteGroup &bits, bool mirrorBits)
{
    if (!mirrorBits)
        return bits;
    TByteGroup reversed;
    CopyReversed8(bits.data(), reversed.data());
    return reversed;
}

std::string BuildDataText(const TBitImage &picture, const DataOptions &options)
{
    return BuildDataLines(picture, OutputColumns(picture, options.trim), options);
}

std::string BuildDataLines(const TBitImage &picture, ColumnRange range, const DataOptions &options)
{
    std::string text;
    AppendDataLines(text, picture, range, options);
    return text;
}

void AppendDataLines(std::string &text, const TBitImage &picture, ColumnRange range,
                     const DataOptions &options)
{
    const std::size_t lines = static_cast<std::size_t>(range.last - range.first + 1);
    const std::string_view emptyLine = EmptyColumnLineOf(picture.Height());
    const LineSources sources = SourcesOfLine(options.mirror, options.mirrorBits, picture.Height());
    const std::size_t stride = emptyLine.size() + LineBreak.size();
    const std::size_t start = text.size();
    text.resize(start + lines * stride - LineBreak.size());
    for (int column = range.first; column <= range.last; ++column) {
        const std::size_t line = static_cast<std::size_t>(LineOfColumn(column, range, options.columnOrder));
        char *out = text.data() + start + line * stride;
        writeLine(out, emptyLine, picture.Word(column), sources);
        if (line + 1 < lines)
            std::memcpy(out + emptyLine.size(), LineBreak.data(), LineBreak.size());
    }
}
