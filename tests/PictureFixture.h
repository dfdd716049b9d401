// Small pictures from ASCII art (one string per row, '#' set, anything else clear) and ways to
// look at them.
#pragma once

#include "model/TBitImage.h"
#include "text/DataText.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

inline TBitImage PictureFromRows(int width, std::initializer_list<std::string> rows,
                                 int height = TBitImage::MaxHeight)
{
    TBitImage picture;
    picture.SetWidth(width);
    picture.SetHeight(height);
    int y = 0;
    for (const std::string &row : rows) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            picture.SetPixel(x, y, row[static_cast<std::size_t>(x)] == '#' ? 1 : 0);
        ++y;
    }
    return picture;
}

inline int CountSet(const TBitImage &picture)
{
    int count = 0;
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < picture.Height(); ++y)
            count += picture.GetPixel(x, y);
    return count;
}

inline std::string RowsOf(const TBitImage &picture)
{
    std::string art;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            art += picture.GetPixel(x, y) ? '#' : '.';
        art += '\n';
    }
    return art;
}

// The pictures that must come back from every file Zarnit writes: "all set", "all clear", "one cell"
// (the bottom right one) and "random" (from the generator), 32 rows high unless told.
inline const char *const Patterns[] = {"all set", "all clear", "one cell", "random"};
inline TBitImage PatternPicture(const std::string &pattern, int width, std::mt19937 &random,
                                int height = TBitImage::MaxHeight)
{
    if (std::find(std::begin(Patterns), std::end(Patterns), pattern) == std::end(Patterns))
        std::abort();
    TBitImage picture;
    picture.SetWidth(width);
    picture.SetHeight(height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            picture.SetPixel(x, y,
                             pattern == "all set"    ? 1
                             : pattern == "one cell" ? (x == width - 1 && y == height - 1)
                             : pattern == "random"   ? random() % 2
                                                     : 0);
    return picture;
}

// The four options from the bits of a number: 1 mirror, 2 trim, 4 mirror bits, 8 column order.
inline DataOptions OptionsFromFlags(unsigned flags)
{
    return {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0};
}

// The line of an empty column, and lines joined as the text joins them (CR LF between).
inline const std::string Empty = "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";

inline std::string Joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}
