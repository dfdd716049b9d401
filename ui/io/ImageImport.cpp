// Decoding an image once for each size and converting its strip into cells.
#include "io/ImageImport.h"

#include "formats/GifFile.h"
#include "image/ImageRules.h"
#include "io/ImageFileIo.h"
#include "io/PictureImage.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <utility>

int ImageImport::ScaledWidth(QSize image)
{
    // An empty size gives a width of 2 and avoids dividing by a zero height.
    if (image.isEmpty())
        return 2;
    // The width keeps the image's proportions at TBitImage::MaxHeight rows. An image 200 by 100
    // gives round(200 * MaxHeight / 100) = 2 * MaxHeight, capped at MaxWidth and then passed
    // through PictureWidthFor.
    const double width =
        std::round(static_cast<double>(image.width()) * TBitImage::MaxHeight / image.height());
    return PictureWidthFor(static_cast<long long>(std::min<double>(width, TBitImage::MaxWidth)));
}

QString ImageImport::Load(Size size, const GifProgress &progress)
{
    std::vector<Strip> &strips = StripsOf(size);
    // Strips are cached for each size. Once a size has strips, loading it again does nothing.
    if (!strips.empty())
        return {};
    // A GIF, animated or not, is read as "Öffnen" reads it.
    if (IsGifFile(path_))
        return LoadGif(size, progress);
    QImageReader probe(path_);
    probe.setDecideFormatFromContent(true);
    // The tests run in order: GIF first, then Qt's multi-frame formats, then a single picture.
    if (probe.supportsAnimation() && probe.imageCount() > 1)
        return LoadAnimation(size, progress);
    const bool scaled = size == Size::ScaledTo32Rows;
    // The reader scales while it decodes (JPEG does so cheaply) or decodes only the top rows.
    const ReadImage read = ReadImageFile(path_, [&](QImageReader &reader) {
        const QSize whole = reader.size();
        if (!whole.isValid())
            return;
        // The image's own size is recorded before any scaling, because ScaledWidth and StripOf
        // work from it.
        imageSize_ = whole;
        if (scaled)
            reader.setScaledSize(QSize(ScaledWidth(whole), TBitImage::MaxHeight));
        else
            reader.setClipRect(QRect(0, 0, std::min(whole.width(), TBitImage::MaxWidth),
                                     std::min(whole.height(), TBitImage::MaxHeight)));
    });
    if (read.image.isNull())
        return read.error;
    // Where the reader could not tell the size beforehand, the whole image came.
    if (!imageSize_.isValid())
        imageSize_ = read.image.size();
    strips.push_back(StripOf(read.image, size));
    Loaded(size, {Frame::DefaultDuration});
    return {};
}

QString ImageImport::LoadGif(Size size, const GifProgress &progress)
{
    std::vector<Strip> &strips = StripsOf(size);
    std::vector<int> durations;
    // Scaled, every frame is needed whole; as it is, only the part that becomes cells.
    const bool scaled = size == Size::ScaledTo32Rows;
    const GifScreens read = ReadGifScreens(
        path_, scaled ? GifArea::WholeScreen : GifArea::Cells,
        [&](const QImage &screen, int duration) {
            // A whole screen is the GIF's size, which the scaling follows.
            if (scaled)
                imageSize_ = screen.size();
            strips.push_back(StripOf(screen, size));
            durations.push_back(duration);
        },
        progress);
    if (!read.error.isEmpty()) {
        // On an error the strips are emptied, so the next Load for this size reads the file again
        // instead of keeping part of it.
        strips.clear();
        return read.error;
    }
    imageSize_ = read.size;
    Loaded(size, std::move(durations));
    return {};
}

QString ImageImport::LoadAnimation(Size size, const GifProgress &progress)
{
    QImageReader reader(path_);
    reader.setDecideFormatFromContent(true);
    std::vector<Strip> &strips = StripsOf(size);
    std::vector<int> durations;
    // At most MostFrames frames are read, and imageSize_ comes from the first one.
    while (static_cast<int>(strips.size()) < MostFrames) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        if (strips.empty())
            imageSize_ = frame.size();
        strips.push_back(StripOf(frame, size));
        durations.push_back(DurationOfDelay(reader.nextImageDelay()));
        // The fraction is frames read over the reader's count. Using max(1, …) avoids dividing by
        // a count of zero.
        if (progress && !progress(static_cast<double>(strips.size()) / std::max(1, reader.imageCount()))) {
            strips.clear();
            return QString::fromLatin1(GifReadingStopped);
        }
    }
    // If no frame decoded, ReadImageFile reads the file again only to get a message.
    if (strips.empty())
        return ReadImageFile(path_).error;
    Loaded(size, std::move(durations));
    return {};
}

void ImageImport::Loaded(Size size, std::vector<int> durations)
{
    // durations_ is shared by both sizes, so the last size loaded sets it.
    durations_ = std::move(durations);
    ColourSurvey survey;
    for (const Strip &strip : StripsOf(size))
        survey.Include(SurveyOfImage(strip.pixels, PictureWidthFor(strip.pixels.width())));
    // One background is chosen from a survey of every strip at this size and stored for that
    // size's place.
    backgrounds_[PlaceOf(size)] = BackgroundOf(survey);
}

ImageImport::Strip ImageImport::StripOf(const QImage &decoded, Size size) const
{
    QImage pixels = decoded;
    // The image is scaled here only when the reader did not already deliver the target size.
    if (size == Size::ScaledTo32Rows && pixels.size() != QSize(ScaledWidth(imageSize_), TBitImage::MaxHeight))
        pixels = pixels.scaled(ScaledWidth(imageSize_), TBitImage::MaxHeight, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    if (size == Size::Original)
        pixels = pixels.copy(0, 0, std::min(pixels.width(), TBitImage::MaxWidth),
                             std::min(pixels.height(), TBitImage::MaxHeight));
    // The grey levels are computed once for each strip, so threshold and dithering can be rerun
    // without decoding again.
    return {pixels, GreyLevels(CellArea(pixels, TBitImage::MaxWidth).Pixels(), TBitImage::MaxWidth)};
}

Frames ImageImport::ConvertAll(const Settings &settings) const
{
    Frames frames;
    for (int frame = 0; frame < FrameCount(); ++frame)
        frames.push_back({Convert(settings, frame), durations_[static_cast<std::size_t>(frame)]});
    return frames;
}

TBitImage ImageImport::Convert(const Settings &settings, int frame) const
{
    const Strip &strip = StripsOf(settings.size)[static_cast<std::size_t>(frame)];
    TBitImage picture;
    // The picture takes the sizes PictureWidthFor and PictureHeightFor give for the strip's
    // pixels, so it can be larger than the strip.
    picture.SetWidth(PictureWidthFor(strip.pixels.width()));
    picture.SetHeight(PictureHeightFor(strip.pixels.height()));
    switch (settings.conversion) {
    case Conversion::Background:
        ImportPicture(picture, strip.pixels, backgrounds_[PlaceOf(settings.size)]);
        break;
    case Conversion::Threshold:
        SetCellsBelowThreshold(picture, strip.grey, settings.threshold);
        break;
    case Conversion::Dither:
        SetCellsByDithering(picture, strip.grey);
        break;
    }
    // Only the cells that came from the image turn over, not the clear rest.
    if (settings.invert)
        for (int y = 0; y < strip.pixels.height(); ++y)
            for (int x = 0; x < strip.pixels.width(); ++x)
                picture.SetPixel(x, y, picture.GetPixel(x, y) ^ 1);
    return picture;
}
