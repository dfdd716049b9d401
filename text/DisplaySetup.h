// Finding the options a display's program reads with: a test pattern that looks different every
// way it can be read, the eight ways a display may show it, and the options that make the display
// show pictures the right way round once the user has said which way they see.
#pragma once

#include "text/DataText.h"

#include <array>

// Mirroring, mirrored bits and column order: the three options that decide how a display's program
// turns the bytes into cells (trim only leaves columns out).
struct DisplayReading {
    bool mirror = false;
    bool mirrorBits = false;
    bool columnOrder = false;
};

// All eight readings, the options' own way first.
std::array<DisplayReading, 8> AllReadings();

// A picture of the height and 16 columns: an "F" with a mark in one corner, no half and no byte of it a
// mirror image of another, its first and last column not empty, so that every reading shows it
// differently and trimming leaves it whole. At 8 rows mirroring the rows and mirroring the bits are
// the same, so those readings pair up; either of a pair shows pictures alike.
TBitImage SetupPattern(int height = TBitImage::MaxHeight);

// What a display shows of the text written from the picture under the options, when its program
// reads the text as the reading says.
TBitImage ShownBy(const TBitImage &picture, const DataOptions &written, const DisplayReading &reading);

// The options to write with so that a display that showed the pattern, written under the options,
// as seen shows every picture as drawn: the reading the display uses, worked out by trying each for
// the pattern as high as what was seen. Trim is kept as it was.
DataOptions OptionsForDisplay(const DataOptions &written, const TBitImage &seen);
