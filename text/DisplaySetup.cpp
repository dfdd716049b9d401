// Everything here goes through the text and the parser, so the layout is said in one place only.
#include "text/DisplaySetup.h"

#include "text/DataParser.h"

namespace {

DataOptions OptionsOf(const DisplayReading &reading, bool trim)
{
    return {reading.mirror, trim, reading.mirrorBits, reading.columnOrder};
}

bool SameCells(const TBitImage &a, const TBitImage &b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int x = 0; x < a.Width(); ++x)
        if (a.Column(x) != b.Column(x))
            return false;
    return true;
}

} // namespace

std::array<DisplayReading, 8> AllReadings()
{
    std::array<DisplayReading, 8> readings;
    for (unsigned way = 0; way < readings.size(); ++way)
        readings[way] = {(way & 1) != 0, (way & 2) != 0, (way & 4) != 0};
    return readings;
}

TBitImage SetupPattern(int height)
{
    TBitImage pattern;
    pattern.SetWidth(16);
    pattern.SetHeight(height);
    // The F: a stem, a long bar at the top and a short one in the middle, each at a row that no
    // mirror maps onto another bar. Eight rows leave too little room to scale the tall F down.
    const int top = height == 8 ? 1 : 3 * height / 32;
    const int middle = height == 8 ? 4 : 13 * height / 32;
    const int stemEnd = height == 8 ? 6 : 28 * height / 32;
    for (int y = top; y <= stemEnd; ++y)
        pattern.SetPixel(3, y, 1);
    for (int x = 3; x <= 12; ++x)
        pattern.SetPixel(x, top, 1);
    for (int x = 3; x <= 9; ++x)
        pattern.SetPixel(x, middle, 1);
    // The corner mark, top left, and a dot at the right end of the bottom row.
    pattern.SetPixel(0, 0, 1);
    pattern.SetPixel(1, 0, 1);
    pattern.SetPixel(0, 1, 1);
    pattern.SetPixel(15, height - 1, 1);
    return pattern;
}

TBitImage ShownBy(const TBitImage &picture, const DataOptions &written, const DisplayReading &reading)
{
    DataOptions whole = written;
    whole.trim = false;
    const DataParseResult read = ParseDataText(BuildDataText(picture, whole), OptionsOf(reading, false));
    return read.frames.front().picture;
}

DataOptions OptionsForDisplay(const DataOptions &written, const TBitImage &seen)
{
    const TBitImage pattern = SetupPattern(seen.Height());
    for (const DisplayReading &reading : AllReadings()) {
        if (!SameCells(ShownBy(pattern, written, reading), seen))
            continue;
        // The display reads as this reading does: writing the same way shows every picture as drawn.
        for (const DisplayReading &writing : AllReadings())
            if (SameCells(ShownBy(pattern, OptionsOf(writing, false), reading), pattern))
                return OptionsOf(writing, written.trim);
    }
    return written;
}
