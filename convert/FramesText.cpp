// The text of several frames.
#include "FramesText.h"

#include <algorithm>

namespace {

// CR LF separates every line, including those between frame blocks and the duration block.
constexpr const char *LineBreak = "\r\n";

} // namespace

// A column is kept if any frame sets a cell in it, so all frames share one range; the width is
// taken from the first frame, so there must be at least one.
ColumnRange FramesOutputColumns(const Frames &frames, bool trim)
{
    return OutputColumns(frames.front().picture.Width(), trim, [&frames](int x) {
        return std::any_of(frames.begin(), frames.end(),
                           [x](const Frame &frame) { return frame.picture.HasSetCell(x); });
    });
}

// With trim, width 10 and set cells only in columns 2 and 7, the range is {2, 7}; if no column is
// set it stays {0, 9}.
ColumnRange OutputColumns(int width, bool trim, const std::function<bool(int)> &someFrameSetsColumn)
{
    // A width of 0 gives {0, -1}, which holds no columns.
    ColumnRange range{0, width - 1};
    if (!trim)
        return range;
    // A scan that finds no set cell leaves its bound alone, so empty frames stay whole.
    for (int x = 0; x < width; ++x)
        if (someFrameSetsColumn(x)) {
            range.first = x;
            break;
        }
    for (int x = width - 1; x >= 0; --x)
        if (someFrameSetsColumn(x)) {
            range.last = x;
            break;
        }
    return range;
}

int FramesTextShape::DurationLines() const
{
    // This is the heading line plus one Data line for every DurationsPerLine frames, rounded up,
    // as DurationBlock writes them.
    return Labelled() ? 1 + (frames + DurationsPerLine - 1) / DurationsPerLine : 0;
}

int FramesTextShape::FrameOfLine(int line) const
{
    // Lines past the last frame's block map to -1.
    const int frame = line / LinesPerFrame();
    return frame < frames ? frame : -1;
}

FramesTextShape ShapeOf(const Frames &frames, ColumnRange range)
{
    return {static_cast<int>(frames.size()), range.last - range.first + 1};
}

LinePlace PlaceOfLine(const FramesTextShape &shape, ColumnRange range, int line, bool columnOrder)
{
    // Negative lines, lines past the frames and a frame's lines before its first data line all
    // give the default LinePlace.
    const int frame = line >= 0 ? shape.FrameOfLine(line) : -1;
    const int dataLine = frame >= 0 ? line - shape.FirstDataLineOfFrame(frame) : -1;
    if (dataLine < 0)
        return {};
    return {frame, ColumnOfLine(dataLine, range, columnOrder)};
}

namespace {

std::string DurationBlock(const std::vector<int> &durations)
{
    std::string text = "Dauer: ' Millisekunden je Bild";
    for (std::size_t frame = 0; frame < durations.size(); ++frame) {
        // Every DurationsPerLine-th duration starts a new Data line. Durations {100, 80} with room
        // for two per line give "Data 100% , 80%" under the heading, with no break at the end.
        text += frame % DurationsPerLine == 0 ? std::string(LineBreak) + "Data " : std::string(" , ");
        text += std::to_string(durations[frame]) + "%";
    }
    return text;
}

} // namespace

FramesToWrite FramesToWriteOf(const Frames &frames, bool trim)
{
    FramesToWrite toWrite;
    for (const Frame &frame : frames)
        toWrite.durations.push_back(frame.duration);
    toWrite.range = FramesOutputColumns(frames, trim);
    // The lambda holds a reference to frames, so the result must not outlive them.
    toWrite.pictureOf = [&frames](int frame) -> const TBitImage & {
        return frames[static_cast<std::size_t>(frame)].picture;
    };
    return toWrite;
}

std::string BuildFramesText(const Frames &frames, const DataOptions &options)
{
    std::string text;
    WriteFramesText(FramesToWriteOf(frames, options.trim), options,
                    [&text](std::string_view piece) { text += piece; });
    return text;
}

void WriteFramesText(const FramesToWrite &frames, const DataOptions &options,
                     const std::function<void(std::string_view)> &write)
{
    // The frame count comes from the durations, so pictureOf must answer for each index below it.
    const int count = static_cast<int>(frames.durations.size());
    // One buffer, used for every block in turn.
    std::string block;
    for (int frame = 0; frame < count; ++frame) {
        block.clear();
        // A single frame gets only its data lines: no label, no break after them and no duration
        // block.
        if (count > 1) {
            block += "Bild" + std::to_string(frame + 1) + ": ' " +
                     std::to_string(frames.durations[static_cast<std::size_t>(frame)]) + " ms";
            block += LineBreak;
        }
        AppendDataLines(block, frames.pictureOf(frame), frames.range, options);
        if (count > 1)
            block += LineBreak;
        // The view points into the reused buffer, so write must copy what it keeps before
        // returning.
        write(block);
    }
    if (count > 1)
        write(DurationBlock(frames.durations));
}
