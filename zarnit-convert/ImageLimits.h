// What the command line accepts of its input, and the messages for what goes beyond.
#pragma once

#include "model/TBitImage.h"

#include <string>

// The widest image read at all; of a wider one than the picture takes, only the left columns are
// decoded into pixels, but a whole row still passes through the decoder.
constexpr long long LargestImageWidth = 65536;

inline std::string TooWide(long long width)
{
    return "Das Bild ist " + std::to_string(width) + " Pixel breit, lesbar sind höchstens " +
           std::to_string(LargestImageWidth);
}

inline const char *NoPixels() { return "Das Bild hat keine Pixel"; }
