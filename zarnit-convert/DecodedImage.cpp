// Telling the image formats apart, and the picture an image gives.
#include "zarnit-convert/DecodedImage.h"

#include "image/ColourRule.h"
#include "image/ImageRules.h"
#include "zarnit-convert/NetpbmReader.h"
#include "zarnit-convert/PngReader.h"

#include <algorithm>
#include <cstring>

ImageReadResult ReadImage(const std::vector<std::uint8_t> &bytes)
{
    if (bytes.empty())
        return {{}, "Die Datei ist leer"};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0)
        return ReadPng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6')
        return ReadNetpbm(bytes);
    return {{}, "kein PNG-, kein GIF- und kein Netpbm-Bild (PBM, PGM, PPM)"};
}

TBitImage PictureOfImage(const DecodedImage &image)
{
    TBitImage picture;
    picture.SetWidth(PictureWidthFor(image.width));
    RgbaPixels pixels;
    pixels.data = image.rgba.data();
    pixels.width = image.columns;
    pixels.height = image.rows;
    pixels.stride = 4 * static_cast<std::size_t>(image.columns);
    CellsFromPixels(picture, pixels);
    return picture;
}

int KeptColumns(long long width) { return static_cast<int>(std::min<long long>(width, TBitImage::MaxWidth)); }

int KeptRows(long long height) { return static_cast<int>(std::min<long long>(height, TBitImage::Height)); }
