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

// The most pixels of an interlaced image: its passes spread even the top rows over the whole file,
// so all of it is decoded, and that takes time with every pixel. 8192 x 4096 pixels decode in under
// a second even as 16-bit colour deflated hardest, the slowest kind.
constexpr long long MostInterlacedPixels = 1LL << 25;

inline std::string TooManyInterlacedPixels(long long pixels)
{
    return "Das PNG mit Zeilensprung hat " + std::to_string(pixels) + " Pixel, lesbar sind höchstens " +
           std::to_string(MostInterlacedPixels) + "; ohne Zeilensprung gespeichert wird es gelesen";
}

inline const char *NoPixels() { return "Das Bild hat keine Pixel"; }
