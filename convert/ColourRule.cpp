// The background rule: the largest colour value is background, everything else is drawn.
#include "ColourRule.h"

#include "ImageRules.h"
#include "TBitImage.h"

#include <algorithm>
#include <vector>

namespace {

// Opaque pixels take their channels as they are; any other alpha has each channel passed through
// OverWhite with that alpha before the value is formed.
std::uint32_t ColourValue(const std::uint8_t *pixel)
{
    const std::uint8_t alpha = pixel[3];
    if (alpha == 255)
        return ColourValueOf(pixel[0], pixel[1], pixel[2]);
    return ColourValueOf(OverWhite(pixel[0], alpha), OverWhite(pixel[1], alpha), OverWhite(pixel[2], alpha));
}

} // namespace

void CellsFromPixels(TBitImage &picture, const RgbaPixels &pixels)
{
    // Only the overlap of picture and image is read, and negative sizes count as zero: a
    // 100-column picture and an 80-pixel-wide image give 80 columns.
    const int columns = std::min(picture.Width(), std::max(pixels.width, 0));
    const int rows = std::min(TBitImage::Height, std::max(pixels.height, 0));
    // The values are packed tightly, so their stride is just the column count.
    std::vector<std::uint32_t> values(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        // Rows start stride bytes apart, which skips any padding after a row; within a row each
        // pixel is 4 bytes on from the last.
        const std::uint8_t *pixel = pixels.data + static_cast<std::size_t>(y) * pixels.stride;
        for (int x = 0; x < columns; ++x, pixel += 4)
            values[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(x)] = ColourValue(pixel);
    }
    // Asking for the picture's full width makes every column past the image come out clear.
    PackedCellsFromColourValues({values.data(), columns, rows, static_cast<std::size_t>(columns)},
                                picture.Width())
        .WriteInto(picture, 0);
}

PackedColumns PackedCellsFromColourValues(const ColourValues &values, int count)
{
    const int columns = std::min(std::max(count, 0), std::max(values.width, 0));
    const int rows = std::min(TBitImage::Height, std::max(values.height, 0));
    const auto row = [&values](int y) { return values.data + static_cast<std::size_t>(y) * values.stride; };
    // Plain loops along the rows, which the compiler turns into vector instructions: the background
    // first, then each row sets its bit in the words of its columns.
    std::uint32_t background = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            background = std::max(background, row(y)[x]);
    // All count words start at zero, so columns beyond the values stay clear; with no rows or
    // columns the background stays 0 and nothing is set.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(std::max(count, 0)), 0);
    for (int y = 0; y < rows; ++y) {
        // Row y is bit y of its column's word, so row 0 is the lowest bit: a non-background value
        // in row 3, column 5 ORs 8 into words[5].
        const std::uint32_t bit = std::uint32_t{1} << y;
        for (int x = 0; x < columns; ++x)
            words[static_cast<std::size_t>(x)] |= row(y)[x] != background ? bit : 0;
    }
    return PackedColumns(std::move(words));
}
