// The one place where the picture meets QImage: pictures in from the clipboard, files and dropped
// data; black-and-white pictures out.
#pragma once

#include <QImage>

class TBitImage;

// Sets the cells from the top-left W x 32 pixels, W being the picture's width, which stays.
// The largest colour value there (red in the low byte) is the background and gives clear cells,
// as do the cells outside the image; every other colour gives set cells. Transparent pixels
// count as white.
void ImportPicture(TBitImage &picture, const QImage &image);
// A picture as wide as the image (rounded up to even, 2 to 1000 columns), cells by the rule of
// ImportPicture.
TBitImage PictureOfImage(const QImage &image);
// A 1-bit W x 32 image: black where a cell is set, white elsewhere.
QImage BlackWhiteImage(const TBitImage &picture);
