// A text drawn in a pixel font: how it is asked for, the cells it gives, and what the picture takes
// of them.
#pragma once

#include "model/TBitImage.h"

#include <string>
#include <vector>

struct PixelTextOptions {
    static constexpr int MinScale = 1;
    static constexpr int MaxScale = 4;
    static constexpr int MaxSpacing = 8;
    static constexpr int MaxOffset = TBitImage::MaxHeight; // either way

    int scale = 1;   // each font pixel becomes scale x scale cells
    int spacing = 0; // columns between two glyphs
    int offset = 0;  // the row whose top is the first line's ascent line; negative moves the text up
};

struct PixelText {
    TBitImage cells;               // the text's first columns, at most the picture's 4096 (at least one)
    long long width = 0;           // the text's whole width in columns; 0 for an empty text
    std::vector<char32_t> missing; // the characters the font lacks, each once, as they first appear
};

// The picture of the text by the one width rule: its width made even, at least 2 and at most 4096.
TBitImage PictureOfText(const PixelText &text);
// The characters the font lacks named in a sentence ("Nicht in der Schrift: „€“, „✓“, „\t“"),
// UTF-8, a control character by its escape; empty when it lacks none.
std::string MissingCharactersNotice(const std::vector<char32_t> &missing);
