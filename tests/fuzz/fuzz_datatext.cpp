// Fuzz target: random pictures and options, the generated text checked byte for byte against a
// small reference that follows the line rules literally, sharing no code with the generator.
// Input: two bytes width (1..1000), one byte options, then the cells as bits, column by column.
#include "model/TBitImage.h"
#include "text/DataText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Builds each column's line straight from the cells; rows run 0..31, or 31..0 under mirror, eight
// to a " &B" group, and mirrorBits reverses each group's eight digits.
std::string ReferenceText(const TBitImage &picture, bool mirror, bool trim, bool mirrorBits, bool columnOrder)
{
    const auto columnHasSetCell = [&](int x) {
        for (int y = 0; y < 32; ++y)
            if (picture.GetPixel(x, y))
                return true;
        return false;
    };
    int first = 0;
    int last = picture.Width() - 1;
    // If no column has a set cell, first and last keep 0 and width-1, so trimming an empty picture
    // still writes every column.
    if (trim) {
        for (int x = 0; x < picture.Width(); ++x)
            if (columnHasSetCell(x)) {
                first = x;
                break;
            }
        for (int x = picture.Width() - 1; x >= 0; --x)
            if (columnHasSetCell(x)) {
                last = x;
                break;
            }
    }
    std::string text;
    // Lines are made from the last column down; columnOrder prepends each new line, so the text
    // ends up in ascending column order, otherwise descending.
    for (int c = last; c >= first; --c) {
        std::string line = "Data ";
        std::string group;
        for (int i = 0; i < 32; ++i) {
            const int row = mirror ? 31 - i : i;
            if (i % 8 == 0) {
                if (i > 0)
                    line += " , ";
                line += " &B";
                group.clear();
            }
            group += picture.GetPixel(c, row) ? '1' : '0';
            if (i % 8 == 7)
                line += mirrorBits ? std::string(group.rbegin(), group.rend()) : group;
        }
        // The first line made starts the text without a separator, so no "\r\n" trails or leads.
        if (text.empty())
            text = line;
        else if (columnOrder)
            text = line + "\r\n" + text;
        else
            text = text + "\r\n" + line;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    // Two bytes little-endian, reduced modulo MaxWidth, then plus one; 0x0000 gives width 1.
    const int width = 1 + (data[0] | data[1] << 8) % TBitImage::MaxWidth;
    const int options = data[2];
    TBitImage picture;
    picture.SetWidth(width);
    const std::size_t bits = (size - 3) * 8;
    // Bits fill column by column, 32 rows each, low bit of each byte first; bit 37 comes from bit
    // 5 of data[7] and lands at column 1, row 5.
    for (std::size_t bit = 0; bit < bits && bit < static_cast<std::size_t>(width) * 32; ++bit)
        picture.SetPixel(static_cast<int>(bit / 32), static_cast<int>(bit % 32),
                         (data[3 + bit / 8] >> (bit % 8)) & 1);

    const bool mirror = options & 1, trim = options & 2, mirrorBits = options & 4, columnOrder = options & 8;
    if (BuildDataText(picture, {mirror, trim, mirrorBits, columnOrder}) !=
        ReferenceText(picture, mirror, trim, mirrorBits, columnOrder))
        std::abort();
    return 0;
}
