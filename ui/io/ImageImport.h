// An image file for "Bild importieren…": decoded once for each size, scaled to 32 rows or as it is,
// and then turned into cells as the settings say. Only the strip that becomes cells (at most
// 4096 x 32 pixels) is kept, so a new threshold costs only that strip. An animation keeps a strip
// for each of its frames (at most MostFrames), with its delay. GIFs are read by the core's reader, as
// "Öffnen" reads them; other images by Qt's.
#pragma once

#include "formats/GifFile.h"

#include "image/CellConversion.h"
#include "model/Frame.h"

#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

class ImageImport {
public:
    enum class Size { ScaledTo32Rows, Original };
    using Conversion = CellRule;
    struct Settings {
        Size size = Size::ScaledTo32Rows;
        Conversion conversion = Conversion::Threshold;
        int threshold = DefaultThreshold; // cells darker than this are set
        bool invert = false;
    };

    explicit ImageImport(const QString &path) : path_(path) {}

    // Reads the file for the size the first time it is asked for, telling how far it is read and
    // stopping when told to. Returns the error (the same message "Öffnen" gives), or an empty string.
    QString Load(Size size, const GifProgress &progress = {});
    bool IsLoaded(Size size) const { return !StripsOf(size).empty(); }
    // The image's own size, once loaded.
    QSize ImageSize() const { return imageSize_; }
    // How many frames the image has, once loaded: 1 unless it is an animation.
    int FrameCount() const { return static_cast<int>(durations_.size()); }
    // The frame's picture under the settings; their size must have been loaded. Scaled, the width
    // keeps the aspect (rounded up to even, 2 to 4096) at 32 rows; as it is, the picture is as wide as
    // the image (rounded up to even, at most 4096) and as high as its rows rounded up to 8, 16, 24 or
    // 32, taking its top 32 rows.
    TBitImage Convert(const Settings &settings, int frame = 0) const;
    // Every frame under the settings, with its duration.
    Frames ConvertAll(const Settings &settings) const;

    // The width of the picture scaled from an image of this size.
    static int ScaledWidth(QSize image);

private:
    struct Strip {
        QImage pixels;   // as decoded, alpha and all
        GreyLevels grey; // brightness laid over white
    };
    // Each size keeps what is made of it in its own place.
    static int PlaceOf(Size size) { return size == Size::ScaledTo32Rows ? 0 : 1; }
    std::vector<Strip> &StripsOf(Size size) { return strips_[PlaceOf(size)]; }
    const std::vector<Strip> &StripsOf(Size size) const { return strips_[PlaceOf(size)]; }
    // The part of a decoded frame that becomes cells.
    Strip StripOf(const QImage &decoded, Size size) const;
    // The frames of the size are read: keeps their durations and chooses the background rule's
    // colour for all of them together.
    void Loaded(Size size, std::vector<int> durations);
    // A GIF through the core's reader; any other animation through Qt's.
    QString LoadGif(Size size, const GifProgress &progress);
    QString LoadAnimation(Size size, const GifProgress &progress);

    QString path_;
    QSize imageSize_;
    std::vector<Strip> strips_[2];
    std::uint32_t backgrounds_[2] = {};
    std::vector<int> durations_;
};
