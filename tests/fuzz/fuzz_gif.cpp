// Fuzz target: arbitrary bytes read as a GIF, as both programs read one. It must never crash, and a
// GIF it accepts must give 1 to 1000 frames as wide as the width rule says, of 0 and 1 cells only,
// with durations of 10 ms to 10 s.
#include "formats/GifFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const GifReadResult read = ReadGif(data, size);
    if (!read.error.empty()) {
        if (!read.frames.empty())
            std::abort();
        return 0;
    }
    if (read.frames.empty() || read.frames.size() > static_cast<std::size_t>(MostFrames) || read.width < 1 ||
        read.height < 1)
        std::abort();
    for (const Frame &frame : read.frames) {
        if (frame.picture.Width() != PictureWidthFor(read.width) || frame.duration < Frame::MinDuration ||
            frame.duration > Frame::MaxDuration)
            std::abort();
        for (int x = 0; x < frame.picture.Width(); ++x)
            for (int y = 0; y < TBitImage::MaxHeight; ++y)
                if (frame.picture.GetPixel(x, y) > 1 || (y >= read.height && frame.picture.GetPixel(x, y)))
                    std::abort();
    }
    return 0;
}
