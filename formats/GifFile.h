// Animated GIF through giflib, for both programs: the frames of a GIF as pictures with their delays,
// and frames written as a looping black-and-white animation.
#pragma once

#include "image/ColourRule.h"
#include "model/Frame.h"
#include "model/PackedFrame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct GifReadResult {
    Frames
        frames; // each as wide as the GIF by the width rule, cells by the colour rule (none when handed over)
    int width = 0; // the GIF's own size
    int height = 0;
    bool moreFrames = false;       // frames beyond MostFrames were left out
    bool onlyBlackAndWhite = true; // the kept part of every frame showed no other colour
    std::string error;             // German, UTF-8; empty when the GIF was read
};

// Whether the bytes begin as a GIF does.
bool IsGif(const std::uint8_t *bytes, std::size_t size);

// Told after each frame how much of the file is read (0 to 1); returning false stops the reading,
// which then ends with the error GifReadingStopped.
using GifProgress = std::function<bool(double read)>;
constexpr const char *GifReadingStopped = "abgebrochen";

// Reads every frame as a viewer shows it, each laid over the ones before as the GIF's disposal says,
// transparent pixels counting as white; only the top-left 4096 x 32 pixels are kept, as a picture of
// the screen's rows rounded up to a whole byte. The background
// rule takes the colours of all frames together, so that a frame all in one colour (a flash) keeps
// it. Durations follow DurationOfDelay. At most MostFrames frames are taken.
// Refused: anything that is not a readable GIF, and GIFs whose frames hold more than MostGifPixels
// pixels in all, which would take too long to decode.
GifReadResult ReadGif(const std::uint8_t *bytes, std::size_t size, const GifProgress &progress = {});
// The same, each frame handed to takeFrame packed (as many columns as the picture is wide) instead of
// kept in the result, for a reader that keeps the frames its own way, and of the screen only the top
// rows up to the given number. They are handed over once every frame is read, since the background
// is only known then; after an error none are.
GifReadResult ReadGif(const std::uint8_t *bytes, std::size_t size,
                      const std::function<void(PackedFrame &&)> &takeFrame, int rows = TBitImage::MaxHeight,
                      const GifProgress &progress = {});
constexpr long long MostGifPixels = 1LL << 28;

// How much of a GIF's screen a reader keeps: the top-left pixels that become cells (4096 columns
// and at most the rows asked for), or all of it (for a reader that scales the frames).
enum class GifArea { Cells, WholeScreen };
// The most pixels of a screen kept whole: 256 MiB of colour values. All the screens kept whole
// together (the screen's pixels times the frames) count against MostGifPixels, as each is drawn.
constexpr long long MostGifScreenPixels = 1LL << 26;

// Draws every frame as ReadGif does and hands the area of the screen it keeps to drawn, as colour
// values laid over white, with the frame's duration, as soon as the frame is drawn. The result tells
// the GIF's size, whether frames were left out, and the error; its frames stay empty. After an
// error, the frames handed over so far are not the GIF's.
GifReadResult DecodeGif(const std::uint8_t *bytes, std::size_t size, GifArea area,
                        const std::function<void(const ColourValues &screen, int duration)> &drawn,
                        int rows = TBitImage::MaxHeight, const GifProgress &progress = {});

// The one rule for the duration of a frame whose delay is so many milliseconds: no delay (0) gives
// the default duration, any other is cut to 10 ms .. 10 s.
int DurationOfDelay(int milliseconds);

// The frames as a GIF: 1 bit a pixel (black set, white clear), each frame whole with its duration
// (rounded to the GIF's hundredths of a second), looping for ever. Empty when giflib fails.
std::string GifBytes(const Frames &frames);
