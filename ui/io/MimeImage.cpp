// Images from mime data: every encoded format an offer holds is tried until one decodes, since an
// offer is no proof that its image can be read.
#include "io/MimeImage.h"

#include <QMimeData>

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
