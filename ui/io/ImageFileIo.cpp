// Reading and writing picture files with German messages.
#include "io/ImageFileIo.h"

#include "formats/GifFile.h"
#include "formats/SafeFileWrite.h"
#include "io/PictureImage.h"
#include "model/TBitImage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

QString Failure(const QString &path, const QString &what, const QString &reason)
{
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
    QString sentence = QString::fromStdString(reason) + QLatin1Char('.');
    sentence[0] = sentence[0].toUpper();
    return sentence;
}

// A C name for the picture inside an XBM file, made from the file's name.
QByteArray XbmName(const QString &path)
{
    QByteArray name = QFileInfo(path).completeBaseName().toLatin1();
    for (char &c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            c = '_';
    if (name.isEmpty() || std::isdigit(static_cast<unsigned char>(name.front())))
        name.prepend('_');
    return name;
}

struct EncodedPicture {
    QByteArray bytes;
    QString error; // why the encoder failed; empty when it did not
};

// The most bytes of a GIF read into memory: far more than any animation of 1000 frames needs.
constexpr qint64 MostGifBytes = qint64(256) << 20;

EncodedPicture Encoded(const Frames &frames, const QByteArray &format, const QString &path)
{
    EncodedPicture encoded;
    if (format == "gif") {
        const std::string bytes = GifBytes(frames);
        if (bytes.empty())
            encoded.error = QStringLiteral("Das GIF lässt sich nicht erzeugen.");
        encoded.bytes = QByteArray::fromStdString(bytes);
        return encoded;
    }
    // Several frames are never silently cut to one.
    if (frames.size() > 1) {
        encoded.error =
            QStringLiteral("Die Bildfolge hat %1 Bilder, eine %2-Datei fasst nur eines. Alle Bilder "
                           "speichert ein GIF (Dateiname mit der Endung .gif).")
                .arg(frames.size())
                .arg(QString::fromLatin1(format.toUpper()));
        return encoded;
    }
    const TBitImage &picture = frames.front().picture;
    QBuffer buffer(&encoded.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(BlackWhiteImage(picture))) {
        encoded.error = QStringLiteral("Das Bild lässt sich nicht als %1 schreiben (%2).")
                            .arg(QString::fromLatin1(format.toUpper()), writer.errorString());
        return encoded;
    }
    // Qt names the XBM's variables after the file only when it writes to a plain file itself.
    if (format == "xbm")
        encoded.bytes.replace("#define _", "#define " + XbmName(path) + '_')
            .replace("static char _bits", "static char " + XbmName(path) + "_bits");
    return encoded;
}

} // namespace

ReadImage ReadImageFile(const QString &path, const std::function<void(QImageReader &)> &prepare)
{
    const QFileInfo info(path);
    if (info.isDir())
        return {{}, CannotOpen(path, QStringLiteral("Das ist ein Ordner, keine Datei."))};
    if (info.exists() && info.isFile() && info.size() == 0)
        return {{}, CannotOpen(path, QStringLiteral("Sie ist leer."))};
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
        QImageReader byName(path);
        image = read(byName);
    }
    if (!image.isNull())
        return {image, {}};
    if (info.exists() && !info.isReadable())
        return {{}, CannotOpen(path, QStringLiteral("Keine Berechtigung zum Lesen."))};
    return {{}, CannotOpen(path, ReadReason(reader.error(), reader.errorString()))};
}

ReadFrames ReadFramesFile(const QString &path)
{
    ReadFrames read;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.peek(6).startsWith("GIF8")) {
        if (file.size() > MostGifBytes) {
            read.error = CannotOpen(path, QStringLiteral("Sie ist größer als 256 MiB."));
            return read;
        }
        const QByteArray bytes = file.readAll();
        const GifReadResult gif = ReadGif(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size()));
        if (!gif.error.empty()) {
            read.error = CannotOpen(path, QString::fromStdString(gif.error) + QLatin1Char('.'));
            return read;
        }
        read.frames = gif.frames;
        read.width = gif.width;
        read.height = gif.height;
        read.moreFrames = gif.moreFrames;
        read.onlyBlackAndWhite = gif.onlyBlackAndWhite;
        return read;
    }
    const ReadImage image = ReadImageFile(path);
    read.error = image.error;
    if (!image.image.isNull()) {
        ColourSurvey survey;
        read.frames.push_back({PictureOfImage(image.image, &survey), Frame::DefaultDuration});
        read.onlyBlackAndWhite = survey.onlyBlackAndWhite;
        read.width = image.image.width();
        read.height = image.image.height();
    }
    return read;
}

QByteArray WriteFormatFor(const QString &path, const QByteArray &otherwise)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return suffix == "png" || suffix == "pbm" || suffix == "xbm" || suffix == "gif" ? suffix : otherwise;
}

QString WritePictureFile(const QString &path, const Frames &frames, const QByteArray &format)
{
    const EncodedPicture encoded = Encoded(frames, format, path);
    if (!encoded.error.isEmpty())
        return CannotSave(path, encoded.error);
    return WriteWholeFile(path, encoded.bytes);
}

QString WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    const std::string error = WriteWholeFile(QFile::encodeName(path).toStdString(),
                                             std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (error.empty())
        return {};
    // A missing folder is named, which the system's reason does not do.
    const QFileInfo file(path);
    if (!QFileInfo::exists(file.absolutePath()))
        return CannotSave(path, QStringLiteral("Den Ordner „%1“ gibt es nicht.")
                                    .arg(QDir::toNativeSeparators(file.absolutePath())));
    return CannotSave(path, ReasonSentence(error));
}
