// What an image becomes in the picture, alike in the window and on the command line: how
// transparency counts and what is said about the part cut off. How wide the picture gets is
// PictureWidthFor, beside the picture itself.
#pragma once

#include "model/TBitImage.h"

#include <cstdint>
#include <string>

// One colour channel of a pixel with the given opacity, laid over white as a paint program shows
// it, rounded to the nearest value.
std::uint8_t OverWhite(std::uint8_t channel, std::uint8_t alpha);

// What of an image this large is taken when it does not all fit a picture of so many rows ("nur die
// linken 4096 von 5000 Spalten, nur die oberen 32 von 40 Zeilen"), UTF-8; empty when all of it fits.
std::string WhatIsCut(long long imageWidth, long long imageHeight, bool moreFrames = false,
                      int rows = TBitImage::MaxHeight);
// The same as one sentence ("Übernommen: nur die linken 4096 von 5000 Spalten."). An animation with
// more frames than a document holds has only the first ones taken.
std::string CutNotice(long long imageWidth, long long imageHeight, bool moreFrames = false,
                      int rows = TBitImage::MaxHeight);
