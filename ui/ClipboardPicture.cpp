// Conversion between the picture and clipboard images.
#include "ClipboardPicture.h"

#include "TBitImage.h"

#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace {

// A colour as one integer with red in bits 0-7, green in 8-15 and blue in 16-23.
int ColourValue(QRgb pixel) { return qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16; }

// The pixels as opaque RGB, transparent parts laid over white as a paint program shows them.
QImage Opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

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
    const int width = picture.Width();
    // However large the image, only the area that becomes cells is ever looked at.
    const QImage area =
        Opaque(image.copy(0, 0, std::min(width, image.width()), std::min(TBitImage::Height, image.height())));
    int background = 0;
    for (int y = 0; y < area.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(area.constScanLine(y));
        for (int x = 0; x < area.width(); ++x)
            background = std::max(background, ColourValue(line[x]));
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < TBitImage::Height; ++y) {
            const bool inside = x < area.width() && y < area.height();
            picture.SetPixel(x, y, inside && ColourValue(area.pixel(x, y)) != background ? 1 : 0);
        }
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
