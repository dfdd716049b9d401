// An image as the command line reads it: its size, and its top-left corner as RGBA pixels.
#pragma once

#include "image/ColourRule.h"

#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;                  // the image's own width
    int height = 0;                 // the image's own height
    int columns = 0;                // how many of its left columns are kept: at most 4096
    int rows = 0;                   // how many of its top rows are kept: at most the picture's height
    std::vector<std::uint8_t> rgba; // the kept area, four bytes a pixel: red, green, blue, alpha

    // The kept area, for the rules that make cells of it.
    RgbaPixels Pixels() const { return {rgba.data(), columns, rows, 4 * static_cast<std::size_t>(columns)}; }
};

struct ImageReadResult {
    DecodedImage image;
    std::string error; // German, UTF-8; empty when the image was read
};

// Reads a PNG or a PBM, PGM or PPM (plain or raw), told apart by their first bytes. Of an image only
// the part that becomes cells of a picture so many rows high is kept: the left 4096 columns and the
// top rows. Images wider than LargestImageWidth are refused before anything is decoded.
ImageReadResult ReadImage(const std::vector<std::uint8_t> &bytes, int pictureRows);

// The columns and rows of an image this large that become cells of a picture so many rows high.
int KeptColumns(long long width);
int KeptRows(long long height, int pictureRows);
