// A document's text a line at a time, made from the frames when asked for: a view shows a screenful
// of a text of millions of lines, and copies the part selected, without the whole text ever held.
#pragma once

#include "model/Frame.h"
#include "text/FramesText.h"
#include "text/TextFormats.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FramesTextLines {
public:
    // No text: no line at all.
    FramesTextLines() = default;
    // The text of the frames, which must outlive these lines and may change only in their cells
    // (another width, height, count or duration needs new lines; until then, frames of another
    // number, width or height give none).
    FramesTextLines(const Frames &frames, const DataOptions &options, const OutputFormat &output);

    int LineCount() const { return frames_ ? shape_.LineCount() : 0; }
    // The frames the lines are made from; none without lines.
    const Frames *Source() const { return frames_; }
    const FramesTextShape &Shape() const { return shape_; }
    ColumnRange Range() const { return range_; }
    const DataOptions &Options() const { return options_; }
    const OutputFormat &Output() const { return output_; }

    // Line (counted from 0) as the whole text has it, without its line break.
    std::string Line(int line) const;
    // About how many bytes lines first..last take with their line breaks, for room made at once.
    std::size_t RoughSize(int first, int last) const;
    // Lines first..last appended, each but the last followed by CR LF, or by LF alone.
    void AppendLines(std::string &text, int first, int last, bool lineFeedsOnly = false) const;
    // The same handed out in pieces of a block or less, each piece's bytes valid only during the call,
    // so that a long text is never held twice.
    void WriteLines(int first, int last, bool lineFeedsOnly,
                    const std::function<void(std::string_view)> &put) const;

private:
    // The lines of the frame's block (its label, Data lines, closing) from first to last, counted
    // within the block, joined by CR LF.
    void AppendBlockLines(std::string &text, int frame, int first, int last) const;

    const Frames *frames_ = nullptr;
    DataOptions options_;
    OutputFormat output_;
    ColumnRange range_{0, -1};
    FramesTextShape shape_;
    int width_ = 0; // of the frames the lines were made from
    int height_ = 0;
    std::vector<std::string> header_;
    std::vector<std::string> closing_;
    std::vector<std::string> footer_;
};
