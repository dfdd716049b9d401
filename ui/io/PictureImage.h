// The one place where the picture meets QImage: pictures in from the clipboard, files and dropped
// data; black-and-white pictures out.
#pragma once

#include "image/ColourRule.h"

#include <QImage>

class CellPiece;
class TBitImage;

// The part of an image that becomes the cells of a picture so wide, as RGBA pixels: however large
// the image, only that part is ever looked at.
class CellArea {
public:
    CellArea(const QImage &image, int width);
    RgbaPixels Pixels() const;

private:
    QImage area_;
};

// Sets the cells from the top-left W x H pixels, W and H being the picture's size, which stays, by the
// background rule (see BackgroundOf); cells outside the image are clear. Transparent pixels count as
// white. Returns what colours the area held.
ColourSurvey ImportPicture(TBitImage &picture, const QImage &image);
// The same against a background chosen beforehand (for the frames of an animation together), and
// the colours of the part of the image that becomes the cells of a picture so wide.
void ImportPicture(TBitImage &picture, const QImage &image, std::uint32_t background);
ColourSurvey SurveyOfImage(const QImage &image, int width);
// A picture as wide as the image (rounded up to even, 2 to 4096 columns) and as high as its rows
// (rounded up to 8, 16, 24 or 32), cells by the rule of
// ImportPicture (PictureOfPixels under the background rule); the colours of the part taken go to
// the survey when one is given.
TBitImage PictureOfImage(const QImage &image, ColourSurvey *survey = nullptr);
// A 1-bit image as large as the picture: black where a cell is set, white elsewhere.
QImage BlackWhiteImage(const TBitImage &picture);
// The same for a piece of cells, as large as the piece.
QImage BlackWhiteImage(const CellPiece &piece);
// The cells of an image's top-left part of at most 4096 x 32 pixels, as large as that part, by the
// rule of PictureOfImage.
CellPiece PieceOfImage(const QImage &image);
