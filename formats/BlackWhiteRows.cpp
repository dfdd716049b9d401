// Packing the picture into 1-bit rows.
#include "formats/BlackWhiteRows.h"

#include "model/TBitImage.h"

// Rounds up to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes, the second padded with six
// clear bits.
std::size_t BlackWhiteRowBytes(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

std::vector<std::uint8_t> BlackWhiteRows(const TBitImage &picture, bool setCellsAreOne)
{
    const std::size_t rowBytes = BlackWhiteRowBytes(picture.Width());
    // Starts all zero, so padding bits stay 0 and only the matching cells are OR-ed in.
    std::vector<std::uint8_t> rows(rowBytes * picture.Height(), 0);
    // Column by column, as the picture holds its cells.
    for (int x = 0; x < picture.Width(); ++x) {
        const TPixelColumn &column = picture.Column(x);
        // Column 9 goes to byte 9 / 8 = 1 under 0x80 >> 1 = 0x40.
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        for (int y = 0; y < picture.Height(); ++y)
            if ((column[static_cast<std::size_t>(y)] != 0) == setCellsAreOne)
                rows[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)] |= bit;
    }
    return rows;
}
