// Fuzz target: arbitrary text read as Data lines, with or without frame labels. It must never crash,
// and every text it accepts must give 1 to 1000 frames of one width and valid durations, whose text,
// read again under the same options, gives the same frames.
// Input: one byte options (bits: mirror, trim, mirror bits, column order), then the text.
#include "model/PackedColumns.h"
#include "text/DataParser.h"
#include "text/FramesText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const DataOptions options{bool(data[0] & 1), bool(data[0] & 2), bool(data[0] & 4), bool(data[0] & 8)};
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    const DataParseResult first = ParseDataText(text, options);
    if (!first.ok) {
        if (first.error.empty() || first.errorLine < 0 || !first.frames.empty())
            std::abort();
        return 0;
    }
    const Frames &frames = first.frames;
    if (frames.empty() || frames.size() > static_cast<std::size_t>(MostFrames))
        std::abort();
    const int width = frames.front().picture.Width();
    for (const Frame &frame : frames)
        if (frame.picture.Width() != width || width < 1 || width > TBitImage::MaxWidth ||
            frame.duration < Frame::MinDuration || frame.duration > Frame::MaxDuration)
            std::abort();
    // Trim would drop empty columns at the ends, so the text is made without it.
    DataOptions untrimmed = options;
    untrimmed.trim = false;
    const DataParseResult again = ParseDataText(BuildFramesText(frames, untrimmed), untrimmed);
    if (!again.ok || again.frames.size() != frames.size())
        std::abort();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!PackedColumns(frames[i].picture).Holds(again.frames[i].picture) ||
            (frames.size() > 1 && again.frames[i].duration != frames[i].duration))
            std::abort();
    return 0;
}
