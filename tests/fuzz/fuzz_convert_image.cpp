// Fuzz target: arbitrary bytes read as the command line reads an image file (PNG or netpbm). It
// must never crash, never keep more rows than the picture's height or more than 4096 columns, and
// give a picture of 0 and 1 cells as wide as the image by the width rule.
#include "image/CellConversion.h"
#include "zarnit-convert/DecodedImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Every height of a picture in turn, by the input's length.
    const int height = 8 * (1 + static_cast<int>(size % 4));
    const ImageReadResult read = ReadImage(std::vector<std::uint8_t>(data, data + size), height);
    if (!read.error.empty())
        return 0;
    const DecodedImage &image = read.image;
    if (image.width < 1 || image.columns != std::min(image.width, TBitImage::MaxWidth) || image.rows < 1 ||
        image.rows > height || image.rows > image.height ||
        image.rgba.size() != 4u * image.columns * image.rows)
        std::abort();
    const TBitImage picture = PictureOfPixels(image.Pixels(), {});
    if (picture.Width() != PictureWidthFor(image.width) || picture.Height() != PictureHeightFor(image.rows))
        std::abort();
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            if (picture.GetPixel(x, y) > 1 ||
                ((y >= image.rows || x >= image.columns) && picture.GetPixel(x, y)))
                std::abort();
    return 0;
}
