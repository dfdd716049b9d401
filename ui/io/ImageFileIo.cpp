// Reading and writing picture files with German messages.
#include "io/ImageFileIo.h"

#include "formats/InputLimit.h"
#include "formats/PictureFile.h"
#include "formats/SafeFileWrite.h"
#include "io/PictureImage.h"
#include "model/TBitImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

QString Failure(const QString &path, const QString &what, const QString &reason)
{
    // Every message has the same shape: the path in the platform's own separators, quoted, then
    // what failed and the reason. This way each message names the file.
    return QStringLiteral("Die Datei „%1“ %2: %3").arg(QDir::toNativeSeparators(path), what, reason);
}

QString CannotOpen(const QString &path, const QString &reason)
{
    return Failure(path, QStringLiteral("kann nicht geöffnet werden"), reason);
}

QString CannotSave(const QString &path, const QString &reason)
{
    return Failure(path, QStringLiteral("kann nicht gespeichert werden"), reason);
}

// Only a device error and the fallback carry the reader's own detail text. The other error kinds
// replace it with a fixed German reason.
QString ReadReason(QImageReader::ImageReaderError error, const QString &detail)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("Es gibt sie nicht.");
    case QImageReader::DeviceError:
        return QStringLiteral("Sie lässt sich nicht lesen (%1).").arg(detail);
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("Sie enthält kein Bild in einem Format, das Zarnit lesen kann.");
    case QImageReader::InvalidDataError:
        return QStringLiteral("Die Bilddaten sind unvollständig, beschädigt oder zu groß.");
    default:
        return QStringLiteral("Sie enthält kein lesbares Bild (%1).").arg(detail);
    }
}

// The core's reason for a failed write as a sentence of its own, as the window's other reasons are.
QString ReasonSentence(const std::string &reason)
{
    // A full stop is added and the first letter is capitalised, so "no space left" becomes "No
    // space left.".
    QString sentence = QString::fromStdString(reason) + QLatin1Char('.');
    sentence[0] = sentence[0].toUpper();
    return sentence;
}

// The file name as the core takes it: UTF-8, without the folder.
std::string FileNameOf(const QString &path) { return QFileInfo(path).fileName().toStdString(); }

// Opens the file for reading when it begins as a GIF does.
bool OpenGif(QFile &file) { return file.open(QIODevice::ReadOnly) && file.peek(6).startsWith("GIF8"); }

using GifReader = std::function<GifReadResult(const std::uint8_t *bytes, std::size_t size)>;

// Reads the whole GIF, refused beyond MostInputBytes, through the core's reader. Returns the
// error as "Öffnen" says it, or an empty string.
QString ReadGifBytes(const QString &path, const GifReader &read, GifReadResult &result)
{
    QFile file(path);
    if (!OpenGif(file))
        return CannotOpen(path, ReadReason(QImageReader::DeviceError, file.errorString()));
    // The size is checked before readAll, so a file beyond the bound is never read into memory.
    if (file.size() > qint64(MostInputBytes))
        return CannotOpen(path, QStringLiteral("Sie ist größer als %1 MiB.").arg(MostInputBytes >> 20));
    const QByteArray bytes = file.readAll();
    result = read(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()));
    // The core's error text is kept as it is, with only a full stop added.
    if (!result.error.empty())
        return CannotOpen(path, QString::fromStdString(result.error) + QLatin1Char('.'));
    return {};
}

// A drawn screen of a GIF as an image.
QImage ImageOfScreen(const ColourValues &screen)
{
    // Row y starts y * stride values into the screen, so the stride may be larger than the width.
    QImage image(screen.width, screen.height, QImage::Format_RGB32);
    for (int y = 0; y < screen.height; ++y) {
        const std::uint32_t *values = screen.data + static_cast<std::size_t>(y) * screen.stride;
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < screen.width; ++x)
            pixels[x] = qRgb(values[x] & 0xFF, values[x] >> 8 & 0xFF, values[x] >> 16 & 0xFF);
    }
    return image;
}

} // namespace

ReadImage ReadImageFile(const QString &path, const std::function<void(QImageReader &)> &prepare)
{
    const QFileInfo info(path);
    // A folder and an empty file are found before any reader runs, and each gets its own reason.
    if (info.isDir())
        return {{}, CannotOpen(path, QStringLiteral("Das ist ein Ordner, keine Datei."))};
    if (info.exists() && info.isFile() && info.size() == 0)
        return {{}, CannotOpen(path, QStringLiteral("Sie ist leer."))};
    // The same prepare runs on both readers, so the second try gets the same scaled size or clip.
    const auto read = [&prepare](QImageReader &reader) {
        if (prepare)
            prepare(reader);
        return reader.read();
    };
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = read(reader);
    // Formats without a signature of their own (TGA) are known only by the name's extension; the
    // content's verdict still makes the message.
    if (image.isNull()) {
        // This reader does not decide the format from content, so a format with no signature still
        // has a chance to be read.
        QImageReader byName(path);
        image = read(byName);
    }
    if (!image.isNull())
        return {image, {}};
    // Read permission is checked only after both tries have failed.
    if (info.exists() && !info.isReadable())
        return {{}, CannotOpen(path, QStringLiteral("Keine Berechtigung zum Lesen."))};
    // The message uses the first reader's error, which came from the content.
    return {{}, CannotOpen(path, ReadReason(reader.error(), reader.errorString()))};
}

bool IsGifFile(const QString &path)
{
    QFile file(path);
    // The file is closed again when it goes out of scope, so only the first bytes are looked at.
    return OpenGif(file);
}

GifScreens ReadGifScreens(const QString &path, GifArea area,
                          const std::function<void(const QImage &, int)> &takeFrame,
                          const GifProgress &progress)
{
    GifReadResult read;
    GifScreens screens;
    // Each screen is handed to takeFrame as soon as the decoder draws it, so no frames are
    // collected here. Heights are bounded by TBitImage::MaxHeight.
    screens.error = ReadGifBytes(
        path,
        [&](const std::uint8_t *bytes, std::size_t size) {
            return DecodeGif(
                bytes, size, area,
                [&](const ColourValues &screen, int duration) { takeFrame(ImageOfScreen(screen), duration); },
                TBitImage::MaxHeight, progress);
        },
        read);
    // The size is taken from the result even after an error. When reading stopped before decoding,
    // the result is left as it was made.
    screens.size = QSize(read.width, read.height);
    return screens;
}

ReadFrames ReadFramesFile(const QString &path, const GifProgress &progress)
{
    ReadFrames read;
    // A file that starts as a GIF never goes to Qt's readers, not even when the core's reader
    // fails.
    if (IsGifFile(path)) {
        GifReadResult gif;
        read.error = ReadGifBytes(
            path,
            [&progress](const std::uint8_t *bytes, std::size_t size) {
                return ReadGif(bytes, size, progress);
            },
            gif);
        if (!read.error.isEmpty())
            return read;
        read.frames = gif.frames;
        read.width = gif.width;
        read.height = gif.height;
        read.moreFrames = gif.moreFrames;
        read.onlyBlackAndWhite = gif.onlyBlackAndWhite;
        return read;
    }
    // Any other image gives one frame with the default duration. PictureOfImage fills in the
    // colour survey.
    const ReadImage image = ReadImageFile(path);
    read.error = image.error;
    if (!image.image.isNull()) {
        ColourSurvey survey;
        read.frames.push_back({PictureOfImage(image.image, &survey), Frame::DefaultDuration});
        read.onlyBlackAndWhite = survey.onlyBlackAndWhite;
        // The width and height are the image's own size, not the size of the picture made from it.
        read.width = image.image.width();
        read.height = image.image.height();
    }
    return read;
}

QByteArray WriteFormatFor(const QString &path, const QByteArray &otherwise)
{
    // Only the file name, without the folder, decides this. An unknown extension gives the
    // fallback format.
    const PictureFileKind *kind = PictureFileKindOf(FileNameOf(path));
    return kind ? QByteArray(kind->extension) : otherwise;
}

QString WritePictureFile(const QString &path, const Frames &frames, const QByteArray &format)
{
    const PictureFileKind *kind = PictureFileKindNamed(format.toStdString());
    // The message shows the format in capitals, so "bmp" appears as "BMP".
    if (kind == nullptr)
        return CannotSave(path, QStringLiteral("Das Bild lässt sich nicht als %1 schreiben (kein Format, das "
                                               "Zarnit schreibt).")
                                    .arg(QString::fromLatin1(format.toUpper())));
    const EncodedPictureFile encoded = EncodePictureFile(frames, *kind, FileNameOf(path));
    // Nothing is written unless encoding succeeded, so a refused image leaves any existing file as
    // it was.
    if (!encoded.error.empty())
        return CannotSave(path, QString::fromStdString(encoded.error));
    return WriteWholeFile(path, encoded.bytes);
}

QString WriteWholeFile(const QString &path, std::string_view bytes)
{
    // The path is handed over in the file system's encoding, which QFile::encodeName gives.
    const std::string error = WriteWholeFile(QFile::encodeName(path).toStdString(), bytes);
    if (error.empty())
        return {};
    // A missing folder is named, which the system's reason does not do.
    const QFileInfo file(path);
    // The folder is looked at only after the write has failed.
    if (!QFileInfo::exists(file.absolutePath()))
        return CannotSave(path, QStringLiteral("Den Ordner „%1“ gibt es nicht.")
                                    .arg(QDir::toNativeSeparators(file.absolutePath())));
    return CannotSave(path, ReasonSentence(error));
}
