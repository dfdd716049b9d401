// What the command line accepts of an image, and the one message for an image too wide.
#pragma once

#include "TBitImage.h"

#include <string>

inline std::string TooWide(long long width)
{
    return "Das Bild ist " + std::to_string(width) + " Pixel breit, möglich sind höchstens " +
           std::to_string(TBitImage::MaxWidth) + " Spalten";
}

inline const char *NoPixels() { return "Das Bild hat keine Pixel"; }
