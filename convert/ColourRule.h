// Which pixels of an image become set cells: everything that is not the background colour.
#pragma once

#include "PackedColumns.h"

#include <cstddef>
#include <cstdint>

class TBitImage;

// Rows of pixels of four bytes each: red, green, blue, alpha (not premultiplied).
struct RgbaPixels {
    const std::uint8_t *data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // bytes from one row to the next
};

// Fills every cell of the picture, whose width stays. Only the area that becomes cells counts:
// the top-left Width x 32 pixels. Pixels are laid over white as a paint program shows them, so
// transparent counts as white; a colour's value has red in bits 0-7, green in 8-15 and blue in
// 16-23. The largest value in that area is the background and gives clear cells, as does every
// cell outside the image; every other colour gives set cells.
void CellsFromPixels(TBitImage &picture, const RgbaPixels &pixels);

// The same rule on colour values that are already laid over white (as a GIF's palette gives them):
// rows of width values, stride values apart. The cells come packed, count columns of them: the
// first from the values, any beyond the values clear.
struct ColourValues {
    const std::uint32_t *data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // values from one row to the next
};
PackedColumns PackedCellsFromColourValues(const ColourValues &values, int count);

// A colour's value: red in bits 0-7, green in 8-15, blue in 16-23.
constexpr std::uint32_t ColourValueOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return red | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue) << 16;
}
