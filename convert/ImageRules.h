// What an image becomes in the picture, alike in the window and on the command line: how wide the
// picture gets, how transparency counts, and what is said about the part cut off.
#pragma once

#include <cstdint>
#include <string>

// The width of a picture that takes this many columns (of an image, or of Data lines): rounded up to
// even, as the width box steps in twos, at least 2 and at most 1000; columns beyond are cut off.
int PictureWidthFor(long long columns);

// One colour channel of a pixel with the given opacity, laid over white as a paint program shows
// it, rounded to the nearest value.
std::uint8_t OverWhite(std::uint8_t channel, std::uint8_t alpha);

// What of an image this large does not fit the picture, as one German sentence ("Übernommen: nur die
// linken 1000 von 1200 Spalten."), UTF-8; empty when all of it fits.
std::string CutNotice(long long imageWidth, long long imageHeight);
