// Keeps each frame packed and compares it with the frame as it is, only the changed frame after a
// change of cells, so that telling whether the document still matches its file costs little while
// drawing.
#include "model/FramesSnapshot.h"

void FramesSnapshot::Take(const Frames &frames)
{
    pictures_.clear();
    durations_.clear();
    for (const Frame &frame : frames) {
        pictures_.emplace_back(frame.picture);
        durations_.push_back(frame.duration);
    }
    frameDiffers_.assign(frames.size(), false);
    differingFrames_ = 0;
    shapeDiffers_ = false;
}

void FramesSnapshot::Compare(const Frames &frames)
{
    shapeDiffers_ = frames.size() != pictures_.size();
    for (std::size_t i = 0; i < frames.size() && !shapeDiffers_; ++i)
        shapeDiffers_ = frames[i].duration != durations_[i];
    frameDiffers_.assign(frames.size(), false);
    differingFrames_ = 0;
    if (!shapeDiffers_)
        for (int frame = 0; frame < static_cast<int>(frames.size()); ++frame)
            CompareFrame(frames, frame);
}

void FramesSnapshot::CompareFrame(const Frames &frames, int frame)
{
    if (shapeDiffers_)
        return;
    const auto index = static_cast<std::size_t>(frame);
    const bool differs = !pictures_[index].Holds(frames[index].picture);
    differingFrames_ += int(differs) - int(frameDiffers_[index]);
    frameDiffers_[index] = differs;
}
