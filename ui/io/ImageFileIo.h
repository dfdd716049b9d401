// Picture files: images read by Qt's readers and GIFs by the core's reader, the frames written by
// the core's writers as a 1-bit PNG, PBM or XBM (one frame) or an animated GIF. Every failure comes
// back as one German sentence that names the file and the reason.
#pragma once

#include "formats/GifFile.h"
#include "model/Frame.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <string_view>

class QImageReader;

struct ReadImage {
    QImage image; // null when the file could not be read
    QString error;
};

// Reads any format Qt has a reader for; the format is told by the content, or where that tells
// nothing, by the name. The reader can be prepared before it decodes (a scaled size, a clip), once
// it knows the image's size.
ReadImage ReadImageFile(const QString &path, const std::function<void(QImageReader &)> &prepare = {});

struct ReadFrames {
    Frames frames; // empty when the file could not be read
    int width = 0; // the image's own size
    int height = 0;
    bool moreFrames = false;       // an animation had frames beyond MostFrames, left out
    bool onlyBlackAndWhite = true; // the part taken showed no colour but black and white
    QString error;
};

// The frames a file gives: every frame of a GIF with its delay, or the one picture of any other
// image (see ReadImageFile), each as wide as the image by the width rule, cells by the colour rule.
// A GIF larger than MostInputBytes is refused.
// A GIF tells how far it is read, and stops when told to, as the core's reader does.
ReadFrames ReadFramesFile(const QString &path, const GifProgress &progress = {});

// Whether the file begins as a GIF does: such a file is read by the core's GIF reader.
bool IsGifFile(const QString &path);

struct GifScreens {
    QSize size; // the GIF's own size
    QString error;
};
// Every frame of a GIF drawn by the core's reader, as ReadFramesFile reads it: the area of its
// screen (see GifArea) handed to takeFrame as an image, with the frame's duration, as soon as it is
// drawn. The error is the one ReadFramesFile gives; after an error the frames handed over are not
// the GIF's.
GifScreens ReadGifScreens(const QString &path, GifArea area,
                          const std::function<void(const QImage &screen, int duration)> &takeFrame,
                          const GifProgress &progress = {});

// The format a file is written in: "png", "pbm", "xbm" or "gif" by the name's extension, else the
// given one.
QByteArray WriteFormatFor(const QString &path, const QByteArray &otherwise);

// Writes the frames as black-and-white images (black = set, white = clear), as large as the pictures, in the
// format of that extension, by the core's EncodePictureFile: "gif" keeps every frame with its
// duration; the others take one frame only, and several are refused rather than cut. A format
// Zarnit does not write is refused too. The file is written as WriteWholeFile writes it; nothing is
// written when the image cannot be encoded. Returns the error, or an empty string.
QString WritePictureFile(const QString &path, const Frames &frames, const QByteArray &format);
// Writes the bytes through the core's WriteWholeFile: a regular file replaced only once the new one
// is on the disk, its folder synced after; a device or a pipe written in place. Returns the error,
// or an empty string.
QString WriteWholeFile(const QString &path, std::string_view bytes);
