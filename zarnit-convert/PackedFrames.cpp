// Frames kept packed for the command line.
#include "zarnit-convert/PackedFrames.h"

void PackedFrames::Add(PackedFrame &&frame)
{
    // Each frame is made height_ rows high before its columns are looked at, so every stored
    // picture has the same height.
    if (frame.columns.Height() != height_)
        frame.columns = frame.columns.WithHeight(height_);
    const PackedColumns &cells = frame.columns;
    columnSet_.resize(static_cast<std::size_t>(cells.Count()), false);
    // Marks each column in which this frame sets a cell; a mark, once set, is never cleared by
    // later frames.
    for (int x = 0; x < cells.Count(); ++x)
        if (cells.HasSetCell(x))
            columnSet_[static_cast<std::size_t>(x)] = true;
    // durations_ and pictures_ grow together, so index i names the same frame in both.
    durations_.push_back(frame.duration);
    pictures_.push_back(std::move(frame.columns));
}

FramesToWrite PackedFrames::ToWrite(bool trim)
{
    FramesToWrite toWrite;
    toWrite.durations = durations_;
    toWrite.range = OutputColumns(static_cast<int>(columnSet_.size()), trim,
                                  [this](int x) { return columnSet_[static_cast<std::size_t>(x)]; });
    // Every call restores into the one shared unpacked_, so the reference returned is overwritten
    // by the next call.
    toWrite.pictureOf = [this](int frame) -> const TBitImage & {
        pictures_[static_cast<std::size_t>(frame)].RestoreInto(unpacked_);
        return unpacked_;
    };
    return toWrite;
}

Frames PackedFrames::Unpacked() const
{
    Frames frames;
    frames.reserve(pictures_.size());
    // Unlike ToWrite, this gives each frame its own TBitImage, restored through Picture.
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        frames.push_back({Picture(i), durations_[i]});
    return frames;
}

TBitImage PackedFrames::Picture(std::size_t frame) const
{
    TBitImage picture;
    pictures_[frame].RestoreInto(picture);
    return picture;
}
