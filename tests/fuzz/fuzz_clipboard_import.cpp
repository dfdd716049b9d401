// Fuzz target: arbitrary bytes offered on the clipboard as an image and imported into a picture.
// Input: two bytes choose the picture's width (1..1000), the rest is the offered image data.
#include "io/MimeImage.h"
#include "io/PictureImage.h"
#include "model/TBitImage.h"

#include <QGuiApplication>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Image plugins and painting want an application; no screen is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_clipboard_import";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int width = 1 + (data[0] | data[1] << 8) % TBitImage::MaxWidth;
    TBitImage picture;
    picture.SetWidth(width);
    picture.Invert();

    QMimeData offered;
    offered.setData(QStringLiteral("image/png"),
                    QByteArray(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2)));
    const QImage image = DecodedPicture(&offered);
    if (!image.isNull())
        ImportPicture(picture, image);

    if (picture.Width() != width)
        std::abort();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y) {
            const std::uint8_t cell = picture.GetPixel(x, y);
            // Nothing decoded leaves the picture as it was: all set.
            if (cell > 1 || (image.isNull() && cell != 1))
                std::abort();
        }
    return 0;
}
