// Builds the data text straight into one buffer of its final size, in linear time.
#include "DataText.h"

#include "TBitImage.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view EmptyColumnLine = "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
constexpr std::size_t LineLength = EmptyColumnLine.size();
static_assert(LineLength == 58, "every data line has 58 characters");
constexpr std::string_view LineBreak = "\r\n";
constexpr int BytesPerLine = 4;

// Byte k's bit characters follow "Data " and k earlier 14-character pieces (" &B" + 8 bits +
// " , ").
constexpr std::size_t bitsOffset(int byte) { return 8 + 14 * static_cast<std::size_t>(byte); }

bool hasSetCell(const TPixelColumn &column)
{
    return std::any_of(column.begin(), column.end(), [](std::uint8_t cell) { return cell != 0; });
}

void writeLine(char *out, const TPixelColumn &column, bool mirror, bool mirrorBits)
{
    std::memcpy(out, EmptyColumnLine.data(), LineLength);
    for (int byte = 0; byte < BytesPerLine; ++byte) {
        TByteGroup group;
        for (int bit = 0; bit < 8; ++bit) {
            const int visit = byte * 8 + bit;
            const int row = mirror ? TBitImage::Height - 1 - visit : visit;
            group[static_cast<std::size_t>(bit)] = column[static_cast<std::size_t>(row)] ? '1' : '0';
        }
        const TByteGroup written = ByteBits(group, mirrorBits);
        std::memcpy(out + bitsOffset(byte), written.data(), written.size());
    }
}

} // namespace

TByteGroup ByteBits(const TByteGroup &bits, bool mirrorBits)
{
    if (!mirrorBits)
        return bits;
    TByteGroup reversed;
    std::reverse_copy(bits.begin(), bits.end(), reversed.begin());
    return reversed;
}

std::string BuildDataText(const TBitImage &picture, bool mirror, bool trim, bool mirrorBits,
                          bool columnOrder)
{
    int first = 0;
    int last = picture.Width() - 1;
    if (trim) {
        // A scan that finds no set cell leaves its bound alone, so an empty picture stays whole.
        for (int x = 0; x <= last; ++x)
            if (hasSetCell(picture.Column(x))) {
                first = x;
                break;
            }
        for (int x = last; x >= 0; --x)
            if (hasSetCell(picture.Column(x))) {
                last = x;
                break;
            }
    }

    const std::size_t lines = static_cast<std::size_t>(last - first + 1);
    const std::size_t stride = LineLength + LineBreak.size();
    std::string text(lines * stride - LineBreak.size(), '\0');
    // Lines run from the rightmost column to the leftmost, or the other way with columnOrder.
    for (std::size_t line = 0; line < lines; ++line) {
        const int column = columnOrder ? first + static_cast<int>(line) : last - static_cast<int>(line);
        char *out = text.data() + line * stride;
        writeLine(out, picture.Column(column), mirror, mirrorBits);
        if (line + 1 < lines)
            std::memcpy(out + LineLength, LineBreak.data(), LineBreak.size());
    }
    return text;
}
