// PBM, PGM and PPM, plain (P1-P3) and raw (P4-P6): the top 32 rows of an image at most 1000 pixels
// wide, as RGBA.
#pragma once

#include "DecodedImage.h"

ImageReadResult ReadNetpbm(const std::vector<std::uint8_t> &bytes);
