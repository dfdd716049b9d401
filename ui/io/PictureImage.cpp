// Conversion between the picture and images.
#include "io/PictureImage.h"

#include "BlackWhiteRows.h"
#include "ColourRule.h"
#include "ImageRules.h"
#include "TBitImage.h"

#include <algorithm>
#include <cstring>

void ImportPicture(TBitImage &picture, const QImage &image)
{
    // However large the image, only the area that becomes cells is ever looked at.
    const QImage area =
        image
            .copy(0, 0, std::min(picture.Width(), image.width()), std::min(TBitImage::Height, image.height()))
            .convertToFormat(QImage::Format_RGBA8888);
    RgbaPixels pixels;
    pixels.data = area.constBits();
    pixels.width = area.width();
    pixels.height = area.height();
    pixels.stride = static_cast<std::size_t>(area.bytesPerLine());
    CellsFromPixels(picture, pixels);
}

TBitImage PictureOfImage(const QImage &image)
{
    TBitImage picture;
    picture.SetWidth(PictureWidthFor(image.width()));
    ImportPicture(picture, image);
    return picture;
}

QImage BlackWhiteImage(const TBitImage &picture)
{
    QImage image(picture.Width(), TBitImage::Height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A 1-bit image's rows are the packed rows, padded further to whole words.
    const std::vector<std::uint8_t> rows = BlackWhiteRows(picture, true);
    const std::size_t rowBytes = BlackWhiteRowBytes(picture.Width());
    for (int y = 0; y < TBitImage::Height; ++y)
        std::memcpy(image.scanLine(y), rows.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return image;
}
