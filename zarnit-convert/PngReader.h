// PNG through libspng: the top 32 rows of an image at most 1000 pixels wide, as RGBA.
#pragma once

#include "DecodedImage.h"

ImageReadResult ReadPng(const std::vector<std::uint8_t> &bytes);
