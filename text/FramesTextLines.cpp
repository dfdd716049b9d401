// Any line of a document's text, written by the very writers of the whole text: the lines around the
// blocks kept once, a block's label and Data lines made when asked for.
#include "text/FramesTextLines.h"

#include "text/DataText.h"

#include <algorithm>

FramesTextLines::FramesTextLines(const Frames &frames, const DataOptions &options, const OutputFormat &output)
    : frames_(&frames), options_(options), output_(output), range_(FramesOutputColumns(frames, options.trim)),
      shape_(ShapeOf(frames, range_, output)), width_(frames.front().picture.Width()),
      height_(frames.front().picture.Height())
{
    header_ = HeaderLines(output, shape_.frames, shape_.columns, frames.front().picture.Height());
    closing_ = BlockClosing(output, shape_.frames);
    std::vector<int> durations;
    for (const Frame &frame : frames)
        durations.push_back(frame.duration);
    footer_ = FooterLines(output, durations);
}

std::string FramesTextLines::Line(int line) const
{
    std::string text;
    AppendLines(text, line, line);
    return text;
}

std::size_t FramesTextLines::RoughSize(int first, int last) const
{
    if (LineCount() == 0 || last < first)
        return 0;
    // Lines about as long as the first Data line; decimal ones differ a little.
    const std::size_t dataLine = Line(shape_.FirstDataLineOfFrame(0)).size() + 4;
    return static_cast<std::size_t>(last - first + 1) * (dataLine + LineBreak.size());
}

void FramesTextLines::AppendLines(std::string &text, int first, int last, bool lineFeedsOnly) const
{
    WriteLines(first, last, lineFeedsOnly, [&text](std::string_view piece) { text += piece; });
}

void FramesTextLines::WriteLines(int first, int last, bool lineFeedsOnly,
                                 const std::function<void(std::string_view)> &put) const
{
    first = std::max(first, 0);
    last = std::min(last, LineCount() - 1);
    // Frames that changed their number, width or height since the lines were made give no lines.
    if (LineCount() > 0 &&
        (static_cast<int>(frames_->size()) != shape_.frames || frames_->front().picture.Width() != width_ ||
         frames_->front().picture.Height() != height_))
        return;
    // One buffer for every piece in turn: the lines around the blocks, then block by block.
    std::string piece;
    const auto handOver = [&] {
        // The lines themselves hold no CR.
        if (lineFeedsOnly)
            piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
        put(piece);
        piece.clear();
    };
    const auto add = [&](const std::string &line, int index) {
        piece += line;
        if (index < last)
            piece += LineBreak;
    };
    int line = first;
    for (; line <= last && line < shape_.header; ++line)
        add(header_[static_cast<std::size_t>(line)], line);
    // Block by block, each from the line reached to its end or to the last line asked for.
    while (line <= last && line < shape_.header + shape_.frames * shape_.LinesPerFrame()) {
        const int frame = shape_.FrameOfLine(line);
        const int blockStart = shape_.FirstLineOfFrame(frame);
        const int blockLast = std::min(last, blockStart + shape_.LinesPerFrame() - 1);
        AppendBlockLines(piece, frame, line - blockStart, blockLast - blockStart);
        if (blockLast < last)
            piece += LineBreak;
        handOver();
        line = blockLast + 1;
    }
    const int footerStart = shape_.LineCount() - shape_.footer;
    for (; line <= last; ++line)
        add(footer_[static_cast<std::size_t>(line - footerStart)], line);
    if (!piece.empty())
        handOver();
}

void FramesTextLines::AppendBlockLines(std::string &text, int frame, int first, int last) const
{
    const Frame &shown = (*frames_)[static_cast<std::size_t>(frame)];
    const int dataStart = shape_.opening;
    const int dataEnd = dataStart + shape_.columns; // one past the last Data line
    bool started = false;
    const auto separate = [&] {
        if (started)
            text += LineBreak;
        started = true;
    };
    int line = first;
    if (line < dataStart) {
        const std::vector<std::string> opening = BlockOpening(output_, shape_.frames, frame, shown.duration);
        for (; line <= last && line < dataStart; ++line) {
            separate();
            text += opening[static_cast<std::size_t>(line)];
        }
    }
    if (line <= last && line < dataEnd) {
        // The Data lines asked for stand together: their columns are one run, written at once in the
        // block's own order.
        const int lastData = std::min(last, dataEnd - 1);
        const int a = ColumnOfLine(line - dataStart, range_, options_.columnOrder);
        const int b = ColumnOfLine(lastData - dataStart, range_, options_.columnOrder);
        separate();
        AppendFormatLines(text, shown.picture, {std::min(a, b), std::max(a, b)}, options_, output_,
                          shape_.frames);
        line = lastData + 1;
    }
    for (; line <= last; ++line) {
        separate();
        text += closing_[static_cast<std::size_t>(line - dataEnd)];
    }
}
