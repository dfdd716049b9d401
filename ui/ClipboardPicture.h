// The one place where the picture meets QImage: pictures in from the clipboard, files and dropped
// data; black-and-white pictures out.
#pragma once

#include <QImage>

class QMimeData;
class TBitImage;

// Whether the data announces a picture at all (it may still fail to decode).
bool OffersPicture(const QMimeData *data);
// The decoded picture, or a null image when there is none, it cannot be decoded or it has no pixels.
QImage DecodedPicture(const QMimeData *data);
// Sets the cells from the top-left W x 32 pixels, W being the picture's width, which stays.
// The largest colour value there (red in the low byte) is the background and gives clear cells,
// as do the cells outside the image; every other colour gives set cells. Transparent pixels
// count as white.
void ImportPicture(TBitImage &picture, const QImage &image);
// The width of a picture made from an image this wide: rounded up to even, 2 to 1000.
int PictureWidthFor(int imageWidth);
// A picture of the image's own width (see PictureWidthFor), cells by the rule of ImportPicture.
TBitImage PictureOfImage(const QImage &image);
// A W x 32 image: black where a cell is set, white elsewhere.
QImage ExportPicture(const TBitImage &picture);
