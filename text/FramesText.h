// The text of a document: for one frame its Data lines exactly as ever; for several, a block per
// frame that starts with the label "Bild<k>:", and the durations as Data lines a BASIC program can
// READ after the label "Dauer:".
#pragma once

#include "model/Frame.h"
#include "text/DataText.h"
#include "text/TextFormats.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The columns every frame's block holds: all, or with trim from the first column that has a set cell
// in any frame to the last such column, so that every block has as many lines (all when no frame
// has a set cell).
ColumnRange FramesOutputColumns(const Frames &frames, bool trim);

// Where the blocks stand in the text, lines counted from 0.
struct FramesTextShape {
    int frames = 1;
    int columns = 1; // Data lines in each frame's block
    int header = 0;  // lines before the first block
    int opening = 0; // lines of each block before its Data lines: its label
    int closing = 0; // lines of each block after them
    int footer = 0;  // lines after the last block: the durations

    // The block's first line: its label, or with one frame its first Data line.
    int FirstLineOfFrame(int frame) const { return header + frame * LinesPerFrame(); }
    int FirstDataLineOfFrame(int frame) const { return FirstLineOfFrame(frame) + opening; }
    int LinesPerFrame() const { return opening + columns + closing; }
    int LineCount() const { return header + frames * LinesPerFrame() + footer; }
    // The frame whose block holds the line; -1 for the lines around the blocks.
    int FrameOfLine(int line) const;
};

FramesTextShape ShapeOf(const Frames &frames, ColumnRange range, const OutputFormat &output = {});

// The frame and column a line of the text holds (counted from 0); frame -1 for the lines around the
// Data lines: a label, a block's closing line, the durations.
struct LinePlace {
    int frame = -1;
    int column = -1;
};
LinePlace PlaceOfLine(const FramesTextShape &shape, ColumnRange range, int line, bool columnOrder);

// Frames as the text reaches them, one at a time: their durations, the columns every block holds,
// and frame k's picture, which need stay valid only until the next call, so that a long animation
// need not be held as whole pictures.
struct FramesToWrite {
    std::vector<int> durations;
    ColumnRange range;
    std::function<const TBitImage &(int frame)> pictureOf;
};
FramesToWrite FramesToWriteOf(const Frames &frames, bool trim);

// The whole text: BuildDataText for one frame; for several, a block for each, its label line
// "Bild<k>: ' <duration> ms" and then its Data lines, and then "Dauer: ' Millisekunden je Bild" and
// the durations, eight to a Data line, each with the integer mark: "Data 100% , 250%". Another
// format writes the same bytes in its own terms.
std::string BuildFramesText(const Frames &frames, const DataOptions &options,
                            const OutputFormat &output = {});
// The same text handed out in pieces, one block after the other, each piece's bytes valid only
// during the call: a long text need not be held whole.
void WriteFramesText(const FramesToWrite &frames, const DataOptions &options,
                     const std::function<void(std::string_view)> &write, const OutputFormat &output = {});
