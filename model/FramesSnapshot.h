// The frames as they were at a moment (saved, exported), packed, and whether they still are: kept
// frame by frame, so that an edit of one frame compares only that frame again.
#pragma once

#include "model/Frame.h"
#include "model/PackedColumns.h"

#include <vector>

class FramesSnapshot {
public:
    // The frames as they are now; they hold the snapshot.
    void Take(const Frames &frames);
    // Compares every frame, their number and durations anew.
    void Compare(const Frames &frames);
    // Compares only this frame's cells anew: nothing else of the frames changed.
    void CompareFrame(const Frames &frames, int frame);
    // Whether the frames differ from the snapshot.
    bool Differs() const { return shapeDiffers_ || differingFrames_ > 0; }

private:
    std::vector<PackedColumns> pictures_;
    std::vector<int> durations_;
    std::vector<bool> frameDiffers_;
    int differingFrames_ = 0;
    bool shapeDiffers_ = false; // another number of frames or other durations
};
