// PNG through libspng: the top-left pixels of an image that a picture so many rows high
// takes (at most 4096 columns), as RGBA.
#pragma once

#include "zarnit-convert/DecodedImage.h"

ImageReadResult ReadPng(const std::vector<std::uint8_t> &bytes, int pictureRows);
