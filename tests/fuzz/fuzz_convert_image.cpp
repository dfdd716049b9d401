// Fuzz target: arbitrary bytes read as the command line reads an image file (PNG or netpbm). It
// must never crash, never keep more than 32 rows or more than 1000 columns, and give a picture
// of 0 and 1 cells as wide as the image by the width rule.
#include "image/CellConversion.h"
#include "zarnit-convert/DecodedImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ImageReadResult read = ReadImage(std::vector<std::uint8_t>(data, data + size));
    if (!read.error.empty())
        return 0;
    const DecodedImage &image = read.image;
    if (image.width < 1 || image.columns != std::min(image.width, TBitImage::MaxWidth) || image.rows < 1 ||
        image.rows > TBitImage::MaxHeight || image.rows > image.height ||
        image.rgba.size() != 4u * image.columns * image.rows)
        std::abort();
    const TBitImage picture = PictureOfPixels(image.Pixels(), {});
    if (picture.Width() != PictureWidthFor(image.width))
        std::abort();
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            if (picture.GetPixel(x, y) > 1 ||
                ((y >= image.rows || x >= image.columns) && picture.GetPixel(x, y)))
                std::abort();
    return 0;
}
