// A frame of an animation: one picture and how long it stands. A document holds 1 to MostFrames of
// them, all of the same width and height.
#pragma once

#include "model/TBitImage.h"

#include <vector>

struct Frame {
    // Milliseconds a frame stands.
    static constexpr int MinDuration = 10;
    static constexpr int MaxDuration = 10000;
    static constexpr int DefaultDuration = 100;
    // Whether a frame may stand so many milliseconds: what a text or a kept file may give it.
    static constexpr bool IsDuration(long long milliseconds)
    {
        return milliseconds >= MinDuration && milliseconds <= MaxDuration;
    }
    // The nearest duration a frame may have.
    static constexpr int ClampedDuration(int milliseconds)
    {
        return milliseconds < MinDuration   ? MinDuration
               : milliseconds > MaxDuration ? MaxDuration
                                            : milliseconds;
    }

    TBitImage picture;
    int duration = DefaultDuration;

    bool operator==(const Frame &other) const
    {
        return duration == other.duration && picture == other.picture;
    }
    bool operator!=(const Frame &other) const { return !(*this == other); }
};

using Frames = std::vector<Frame>;

// The most frames a document, a GIF or a text is read into.
constexpr int MostFrames = 1000;
