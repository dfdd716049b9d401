// PNG through libspng: the top-left 1000 x 32 pixels of an image, as RGBA.
#pragma once

#include "zarnit-convert/DecodedImage.h"

ImageReadResult ReadPng(const std::vector<std::uint8_t> &bytes);
