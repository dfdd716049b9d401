// An image as the command line reads it: its size and its top rows as RGBA pixels.
#pragma once

#include "TBitImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;                 // the image's own height
    int rows = 0;                   // how many of its top rows are kept: at most 32
    std::vector<std::uint8_t> rgba; // the kept rows, four bytes a pixel: red, green, blue, alpha
};

struct ImageReadResult {
    DecodedImage image;
    std::string error; // German, UTF-8; empty when the image was read
};

// Reads a PNG or a PBM, PGM or PPM (plain or raw), told apart by their first bytes. Images wider
// than 1000 pixels are refused before anything is decoded; of higher ones only the top 32 rows are.
ImageReadResult ReadImage(const std::vector<std::uint8_t> &bytes);

// The picture the image gives: as wide as the image, cells by the background rule.
TBitImage PictureOfImage(const DecodedImage &image);
