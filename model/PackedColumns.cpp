// A picture's columns as words apart from the picture: what an undo step keeps of a picture, and what
// the command line keeps of an animation's frames.
#include "model/PackedColumns.h"

#include <algorithm>

PackedColumns::PackedColumns(const TBitImage &picture, int first, int count)
    : columns_(static_cast<std::size_t>(count > 0 ? count : 0), 0), height_(picture.Height())
{
    // Columns outside the picture stay clear; the others are read a whole column at a time.
    for (int i = std::max(0, -first); i < Count() && first + i < picture.Width(); ++i)
        columns_[static_cast<std::size_t>(i)] = picture.Word(first + i);
}

bool PackedColumns::Holds(const TBitImage &picture) const
{
    if (Count() != picture.Width() || height_ != picture.Height())
        return false;
    for (int x = 0; x < Count(); ++x)
        if (columns_[static_cast<std::size_t>(x)] != picture.Word(x))
            return false;
    return true;
}

void PackedColumns::WriteInto(TBitImage &picture, int first) const
{
    // A whole column at a time, as far as the picture reaches.
    for (int i = std::max(0, -first); i < Count() && first + i < picture.Width(); ++i)
        picture.SetWord(first + i, columns_[static_cast<std::size_t>(i)]);
}

PackedColumns PackedColumns::WithHeight(int height) const
{
    // Bit y of a word is row y: the rows below the height are masked off.
    const std::uint32_t kept = RowsOfHeight(height);
    std::vector<std::uint32_t> words(columns_.size());
    for (std::size_t x = 0; x < columns_.size(); ++x)
        words[x] = columns_[x] & kept;
    return PackedColumns(std::move(words), height);
}

void PackedColumns::RestoreInto(TBitImage &picture) const
{
    picture.SetWidth(Count());
    picture.SetHeight(height_);
    WriteInto(picture, 0);
}
