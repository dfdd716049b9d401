// The background rule: the largest colour value is background, everything else is drawn.
#include "ColourRule.h"

#include "ImageRules.h"
#include "TBitImage.h"

#include <algorithm>

namespace {

std::uint32_t ColourValue(const std::uint8_t *pixel)
{
    const std::uint8_t alpha = pixel[3];
    if (alpha == 255)
        return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
    return OverWhite(pixel[0], alpha) | OverWhite(pixel[1], alpha) << 8 |
           static_cast<std::uint32_t>(OverWhite(pixel[2], alpha)) << 16;
}

} // namespace

void CellsFromPixels(TBitImage &picture, const RgbaPixels &pixels)
{
    const int columns = std::min(picture.Width(), std::max(pixels.width, 0));
    const int rows = std::min(TBitImage::Height, std::max(pixels.height, 0));
    const auto row = [&pixels](int y) { return pixels.data + static_cast<std::size_t>(y) * pixels.stride; };
    // Two passes, the background first; working the values out again is cheaper than keeping them.
    std::uint32_t background = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            background = std::max(background, ColourValue(row(y) + 4 * static_cast<std::size_t>(x)));
    picture.Clear();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (ColourValue(row(y) + 4 * static_cast<std::size_t>(x)) != background)
                picture.SetPixel(x, y, 1);
}
