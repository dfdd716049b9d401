// A frame packed, 4 bytes a column: as an undo step keeps it, and as frames are handed over while
// they are read.
#pragma once

#include "model/Frame.h"
#include "model/PackedColumns.h"

#include <cstddef>
#include <utility>

struct PackedFrame {
    PackedColumns columns;
    int duration = Frame::DefaultDuration;

    PackedFrame() = default;
    PackedFrame(PackedColumns packed, int frameDuration) : columns(std::move(packed)), duration(frameDuration)
    {
    }
    explicit PackedFrame(const Frame &frame) : columns(frame.picture), duration(frame.duration) {}

    Frame Unpacked() const
    {
        Frame frame;
        columns.RestoreInto(frame.picture);
        frame.duration = duration;
        return frame;
    }
    std::size_t Bytes() const { return columns.Bytes() + sizeof duration; }
};
