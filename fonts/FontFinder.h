// The bitmap fonts installed on the system, found through fontconfig.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct InstalledPixelFont {
    std::string family;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    std::string file;
    std::string pattern; // what PixelFont::Open takes to open this very font at this size
};

// Every family, size, bold and italic once, sorted so. A face that comes in several files (one per
// character set) is listed with the file that has the most characters.
std::vector<InstalledPixelFont> InstalledPixelFonts();

struct FoundPixelFont {
    std::string file;
    int faceIndex = 0;
    int pixelSize = 0; // the size to pick of the file's bitmap sizes
};

// The bitmap font that best fits a fontconfig pattern ("Spleen:pixelsize=32"), as fontconfig ranks
// them; without a size, the one nearest 32 pixels, the picture's height. Nothing when the pattern
// cannot be read or names a family of which no bitmap font is installed.
std::optional<FoundPixelFont> FindPixelFont(const std::string &pattern);
