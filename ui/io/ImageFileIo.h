// Picture files: images read by Qt's readers, the picture written as a 1-bit PNG, PBM or XBM.
// Every failure comes back as one German sentence that names the file and the reason.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QImageReader;
class TBitImage;

struct ReadImage {
    QImage image; // null when the file could not be read
    QString error;
};

// Reads any format Qt has a reader for; the format is told by the content, or where that tells
// nothing, by the name. The reader can be prepared before it decodes (a scaled size, a clip), once
// it knows the image's size.
ReadImage ReadImageFile(const QString &path, const std::function<void(QImageReader &)> &prepare = {});

// The format a file is written in: "png", "pbm" or "xbm" by the name's extension, else the given
// one.
QByteArray WriteFormatFor(const QString &path, const QByteArray &otherwise);

// Writes the picture as a black-and-white image (black = set, white = clear), W x 32 pixels, in the
// given format, one that Qt can write. A regular file is replaced only once the new one is complete;
// a target that is not a regular file (a device, a pipe) is written directly. Nothing is written
// when the image cannot be encoded. Returns the error, or an empty string.
QString WritePictureFile(const QString &path, const TBitImage &picture, const QByteArray &format);
