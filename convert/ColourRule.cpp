// The background rule: the largest colour value is background, everything else is drawn.
#include "ColourRule.h"

#include "ImageRules.h"
#include "TBitImage.h"

#include <algorithm>
#include <vector>

namespace {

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
    const int columns = std::min(picture.Width(), std::max(pixels.width, 0));
    const int rows = std::min(TBitImage::Height, std::max(pixels.height, 0));
    std::vector<std::uint32_t> values(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t *pixel = pixels.data + static_cast<std::size_t>(y) * pixels.stride;
        for (int x = 0; x < columns; ++x, pixel += 4)
            values[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(x)] = ColourValue(pixel);
    }
    CellsFromColourValues(picture, {values.data(), columns, rows, static_cast<std::size_t>(columns)});
}

void CellsFromColourValues(TBitImage &picture, const ColourValues &values)
{
    const int columns = std::min(picture.Width(), std::max(values.width, 0));
    const int rows = std::min(TBitImage::Height, std::max(values.height, 0));
    const auto row = [&values](int y) { return values.data + static_cast<std::size_t>(y) * values.stride; };
    std::uint32_t background = 0;
    for (int y = 0; y < rows && columns > 0; ++y)
        background = std::max(background, *std::max_element(row(y), row(y) + columns));
    // A column at a time: the 32 rows of neighbouring columns stay in the cache together.
    picture.Clear();
    TPixelColumn cells{};
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y)
            cells[static_cast<std::size_t>(y)] = row(y)[x] != background;
        picture.SetColumn(x, cells);
    }
}
