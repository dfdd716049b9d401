// An image's frames as the command line keeps them: packed as they are read, 4 bytes a column
// instead of 32, all of the height asked for, with the columns that some frame sets; each picture
// is unpacked again only while its block is written.
#pragma once

#include "formats/GifFile.h"
#include "text/FramesText.h"

#include <vector>

class PackedFrames {
public:
    explicit PackedFrames(int height) : height_(height) {}
    // The frame takes the height: rows below it are cut, rows it lacks are clear.
    void Add(PackedFrame &&frame);
    // The frames for the text, valid while this object stays as it is.
    FramesToWrite ToWrite(bool trim);
    // Every frame unpacked, for what needs them whole: a display program.
    Frames Unpacked() const;
    std::size_t Count() const { return pictures_.size(); }
    // One frame's picture unpacked, counted from 0.
    TBitImage Picture(std::size_t frame) const;

private:
    std::vector<PackedColumns> pictures_;
    std::vector<int> durations_;
    std::vector<bool> columnSet_; // whether some frame sets a cell in the column
    TBitImage unpacked_;          // the picture handed out last
    int height_;
};
