// The text of several frames.
#include "FramesText.h"

#include <algorithm>

namespace {

constexpr const char *LineBreak = "\r\n";

} // namespace

ColumnRange FramesOutputColumns(const Frames &frames, bool trim)
{
    const int width = frames.front().picture.Width();
    ColumnRange range{0, width - 1};
    if (!trim)
        return range;
    const auto anyFrameHasSetCell = [&frames](int x) {
        return std::any_of(frames.begin(), frames.end(),
                           [x](const Frame &frame) { return frame.picture.HasSetCell(x); });
    };
    // A scan that finds no set cell leaves its bound alone, so empty frames stay whole.
    for (int x = 0; x < width; ++x)
        if (anyFrameHasSetCell(x)) {
            range.first = x;
            break;
        }
    for (int x = width - 1; x >= 0; --x)
        if (anyFrameHasSetCell(x)) {
            range.last = x;
            break;
        }
    return range;
}

int FramesTextShape::DurationLines() const
{
    return Labelled() ? 1 + (frames + DurationsPerLine - 1) / DurationsPerLine : 0;
}

int FramesTextShape::FrameOfLine(int line) const
{
    const int frame = line / LinesPerFrame();
    return frame < frames ? frame : -1;
}

FramesTextShape ShapeOf(const Frames &frames, ColumnRange range)
{
    return {static_cast<int>(frames.size()), range.last - range.first + 1};
}

LinePlace PlaceOfLine(const FramesTextShape &shape, ColumnRange range, int line, bool columnOrder)
{
    const int frame = line >= 0 ? shape.FrameOfLine(line) : -1;
    const int dataLine = frame >= 0 ? line - shape.FirstDataLineOfFrame(frame) : -1;
    if (dataLine < 0)
        return {};
    return {frame, ColumnOfLine(dataLine, range, columnOrder)};
}

namespace {

std::string FrameLabel(const Frames &frames, int frame)
{
    return "Bild" + std::to_string(frame + 1) + ": ' " +
           std::to_string(frames[static_cast<std::size_t>(frame)].duration) + " ms";
}

} // namespace

std::string BuildFrameBlock(const Frames &frames, int frame, ColumnRange range, const DataOptions &options)
{
    std::string lines = BuildDataLines(frames[static_cast<std::size_t>(frame)].picture, range, options);
    if (frames.size() == 1)
        return lines;
    return FrameLabel(frames, frame) + LineBreak + lines;
}

std::string BuildDurationBlock(const Frames &frames)
{
    std::string text = "Dauer: ' Millisekunden je Bild";
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        text += frame % DurationsPerLine == 0 ? std::string(LineBreak) + "Data " : std::string(" , ");
        text += std::to_string(frames[frame].duration) + "%";
    }
    return text;
}

std::string BuildFramesText(const Frames &frames, const DataOptions &options)
{
    std::string text;
    WriteFramesText(frames, options, [&text](std::string_view piece) { text += piece; });
    return text;
}

void WriteFramesText(const Frames &frames, const DataOptions &options,
                     const std::function<void(std::string_view)> &write)
{
    const ColumnRange range = FramesOutputColumns(frames, options.trim);
    // One buffer, used for every block in turn.
    std::string block;
    for (int frame = 0; frame < static_cast<int>(frames.size()); ++frame) {
        block.clear();
        if (frames.size() > 1) {
            block += FrameLabel(frames, frame);
            block += LineBreak;
        }
        AppendDataLines(block, frames[static_cast<std::size_t>(frame)].picture, range, options);
        if (frames.size() > 1)
            block += LineBreak;
        write(block);
    }
    if (frames.size() > 1)
        write(BuildDurationBlock(frames));
}
