// Conversion between the picture and images.
#include "ClipboardPicture.h"

#include "ColourRule.h"
#include "TBitImage.h"

#include <QMimeData>

#include <algorithm>

namespace {

// The offered formats that hold an encoded image: "image/png", "image/bmp" and the like.
QStringList EncodedFormats(const QMimeData *data)
{
    QStringList formats = data->formats();
    formats.removeIf([](const QString &format) { return !format.startsWith(QLatin1String("image/")); });
    return formats;
}

} // namespace

bool OffersPicture(const QMimeData *data)
{
    return data != nullptr && (data->hasImage() || !EncodedFormats(data).isEmpty());
}

QImage DecodedPicture(const QMimeData *data)
{
    if (data == nullptr)
        return {};
    // Offering an image is no proof that one can be read: only a decoded picture counts (a null
    // image is also what an image without pixels is).
    for (const QString &format : EncodedFormats(data)) {
        const QImage image = QImage::fromData(data->data(format));
        if (!image.isNull())
            return image;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    return {};
}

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

int PictureWidthFor(int imageWidth)
{
    const int even = imageWidth + (imageWidth & 1);
    return std::clamp(even, 2, TBitImage::MaxWidth);
}

TBitImage PictureOfImage(const QImage &image)
{
    TBitImage picture;
    picture.SetWidth(PictureWidthFor(image.width()));
    ImportPicture(picture, image);
    return picture;
}

QImage ExportPicture(const TBitImage &picture)
{
    QImage image(picture.Width(), TBitImage::Height, QImage::Format_RGB32);
    for (int y = 0; y < TBitImage::Height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x)
            line[x] = picture.GetPixel(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}
