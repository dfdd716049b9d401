// PBM, PGM and PPM, plain (P1-P3) and raw (P4-P6): the top-left 1000 x 32 pixels of an image, as
// RGBA.
#pragma once

#include "zarnit-convert/DecodedImage.h"

ImageReadResult ReadNetpbm(const std::vector<std::uint8_t> &bytes);
