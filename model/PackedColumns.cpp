// Packing and unpacking of picture columns.
#include "PackedColumns.h"

#include <algorithm>

PackedColumns::PackedColumns(const TBitImage &picture, int first, int count)
    : columns_(static_cast<std::size_t>(count > 0 ? count : 0), 0)
{
    // Columns outside the picture stay clear; the others are read a whole column at a time.
    for (int i = std::max(0, -first); i < Count() && first + i < picture.Width(); ++i)
        columns_[static_cast<std::size_t>(i)] = Packed(picture.Column(first + i));
}

std::uint32_t PackedColumns::Packed(const TPixelColumn &column)
{
    std::uint32_t word = 0;
    for (int y = 0; y < TBitImage::Height; ++y)
        word |= static_cast<std::uint32_t>(column[static_cast<std::size_t>(y)] != 0) << y;
    return word;
}

bool PackedColumns::Holds(const TBitImage &picture) const
{
    if (Count() != picture.Width())
        return false;
    for (int x = 0; x < Count(); ++x)
        if (columns_[static_cast<std::size_t>(x)] != Packed(picture.Column(x)))
            return false;
    return true;
}

void PackedColumns::WriteInto(TBitImage &picture, int first) const
{
    for (int i = 0; i < Count(); ++i)
        for (int y = 0; y < TBitImage::Height; ++y)
            picture.SetPixel(first + i, y, (columns_[static_cast<std::size_t>(i)] >> y) & 1);
}

void PackedColumns::RestoreInto(TBitImage &picture) const
{
    picture.SetWidth(Count());
    WriteInto(picture, 0);
}
