// Conversion between the picture and images.
#include "io/PictureImage.h"

#include "formats/BlackWhiteRows.h"
#include "image/CellConversion.h"
#include "model/CellPiece.h"
#include "model/TBitImage.h"

#include <algorithm>
#include <cstring>

// Crops to the given width and at most MaxHeight rows, in RGBA8888 so each pixel is read as four
// bytes.
CellArea::CellArea(const QImage &image, int width)
    : area_(image.copy(0, 0, std::min(width, image.width()), std::min(TBitImage::MaxHeight, image.height()))
                .convertToFormat(QImage::Format_RGBA8888))
{
}

RgbaPixels CellArea::Pixels() const
{
    // The stride is passed along because Qt may pad each row beyond width × 4 bytes.
    return {area_.constBits(), area_.width(), area_.height(), static_cast<std::size_t>(area_.bytesPerLine())};
}

ColourSurvey ImportPicture(TBitImage &picture, const QImage &image)
{
    // Only as many image columns as the picture is wide become cells.
    return CellsFromPixels(picture, CellArea(image, picture.Width()).Pixels());
}

void ImportPicture(TBitImage &picture, const QImage &image, std::uint32_t background)
{
    CellsFromPixels(picture, CellArea(image, picture.Width()).Pixels(), background);
}

ColourSurvey SurveyOfImage(const QImage &image, int width)
{
    return SurveyOfPixels(CellArea(image, width).Pixels(), width);
}

TBitImage PictureOfImage(const QImage &image, ColourSurvey *survey)
{
    return PictureOfPixels(CellArea(image, TBitImage::MaxWidth).Pixels(), {}, survey);
}

QImage BlackWhiteImage(const TBitImage &picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_Mono);
    // Index 0 is white and 1 is black, so a set cell shows black.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A 1-bit image's rows are the packed rows, padded further to whole words.
    const std::vector<std::uint8_t> rows = BlackWhiteRows(picture, true);
    const std::size_t rowBytes = BlackWhiteRowBytes(picture.Width());
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(image.scanLine(y), rows.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return image;
}

QImage BlackWhiteImage(const CellPiece &piece)
{
    if (piece.IsEmpty())
        return {};
    // The piece laid into a picture as wide, whose image keeps the piece's rows.
    TBitImage picture;
    picture.SetWidth(piece.Width());
    for (int x = 0; x < piece.Width(); ++x)
        for (int y = 0; y < piece.Height(); ++y)
            picture.SetPixel(x, y, piece.Get(x, y));
    // The copy is cut to the piece's own rows and columns.
    return BlackWhiteImage(picture).copy(0, 0, piece.Width(), piece.Height());
}

CellPiece PieceOfImage(const QImage &image)
{
    const TBitImage picture = PictureOfImage(image);
    // The piece is cut to the image's size, within the picture's largest width and height.
    return CellPiece::Of(picture, 0, 0, std::min(image.width(), TBitImage::MaxWidth),
                         std::min(image.height(), TBitImage::MaxHeight));
}
