// How the blocks of a text of several frames are laid out and written: the shape is counted from the
// very lines the writer puts down, so that a line of the shown text is always found in its block.
#include "text/FramesText.h"

#include "text/TextSpelling.h"

#include <algorithm>

ColumnRange FramesOutputColumns(const Frames &frames, bool trim)
{
    return OutputColumns(frames.front().picture.Width(), trim, [&frames](int x) {
        return std::any_of(frames.begin(), frames.end(),
                           [x](const Frame &frame) { return frame.picture.HasSetCell(x); });
    });
}

int FramesTextShape::FrameOfLine(int line) const
{
    if (line < header)
        return -1;
    const int frame = (line - header) / LinesPerFrame();
    return frame < frames ? frame : -1;
}

FramesTextShape ShapeOf(const Frames &frames, ColumnRange range, const OutputFormat &output)
{
    FramesTextShape shape;
    shape.frames = static_cast<int>(frames.size());
    shape.columns = range.last - range.first + 1;
    // Counted from the very lines the text is written with.
    shape.header = static_cast<int>(
        HeaderLines(output, shape.frames, shape.columns, frames.front().picture.Height()).size());
    shape.opening = static_cast<int>(BlockOpening(output, shape.frames, 0, frames.front().duration).size());
    shape.closing = static_cast<int>(BlockClosing(output, shape.frames).size());
    std::vector<int> durations;
    for (const Frame &frame : frames)
        durations.push_back(frame.duration);
    shape.footer = static_cast<int>(FooterLines(output, durations).size());
    return shape;
}

LinePlace PlaceOfLine(const FramesTextShape &shape, ColumnRange range, int line, bool columnOrder)
{
    const int frame = line >= 0 ? shape.FrameOfLine(line) : -1;
    const int dataLine = frame >= 0 ? line - shape.FirstDataLineOfFrame(frame) : -1;
    // A block's label and its closing line ("},") hold no column.
    if (dataLine < 0 || dataLine >= shape.columns)
        return {};
    return {frame, ColumnOfLine(dataLine, range, columnOrder)};
}

FramesToWrite FramesToWriteOf(const Frames &frames, bool trim)
{
    FramesToWrite toWrite;
    for (const Frame &frame : frames)
        toWrite.durations.push_back(frame.duration);
    toWrite.range = FramesOutputColumns(frames, trim);
    toWrite.pictureOf = [&frames](int frame) -> const TBitImage & {
        return frames[static_cast<std::size_t>(frame)].picture;
    };
    return toWrite;
}

std::string BuildFramesText(const Frames &frames, const DataOptions &options, const OutputFormat &output)
{
    std::string text;
    WriteFramesText(
        FramesToWriteOf(frames, options.trim), options, [&text](std::string_view piece) { text += piece; },
        output);
    return text;
}

void WriteFramesText(const FramesToWrite &frames, const DataOptions &options,
                     const std::function<void(std::string_view)> &write, const OutputFormat &output)
{
    const int count = static_cast<int>(frames.durations.size());
    // One buffer, used for every block in turn; every line but the text's first starts with a line break.
    std::string piece;
    bool firstLine = true;
    const auto startLine = [&piece, &firstLine] {
        if (!firstLine)
            piece += LineBreak;
        firstLine = false;
    };
    const auto putLines = [&](const std::vector<std::string> &lines) {
        for (const std::string &line : lines) {
            startLine();
            piece += line;
        }
    };
    // Every frame is as high as the first.
    putLines(
        HeaderLines(output, count, frames.range.last - frames.range.first + 1, frames.pictureOf(0).Height()));
    for (int frame = 0; frame < count; ++frame) {
        putLines(BlockOpening(output, count, frame, frames.durations[static_cast<std::size_t>(frame)]));
        startLine();
        AppendFormatLines(piece, frames.pictureOf(frame), frames.range, options, output, count);
        putLines(BlockClosing(output, count));
        write(piece);
        piece.clear();
    }
    putLines(FooterLines(output, frames.durations));
    write(piece);
}
