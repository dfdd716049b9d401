// The picture's own operations: width, cells, invert and shift, each keeping every cell at 0 or 1 so
// that the text, the packing and the comparisons can rely on it.
#include "model/TBitImage.h"

#include <algorithm>

TBitImage::TBitImage() : columns_(32, TPixelColumn{}) {}

void TBitImage::SetWidth(int n)
{
    if (n < MinWidth || n > MaxWidth)
        return;
    columns_.resize(static_cast<std::size_t>(n), TPixelColumn{});
}

void TBitImage::SetHeight(int rows)
{
    if (!IsHeight(rows))
        return;
    for (TPixelColumn &column : columns_)
        std::fill(column.begin() + rows, column.end(), std::uint8_t{0});
    height_ = rows;
}

void TBitImage::Clear() { std::fill(columns_.begin(), columns_.end(), TPixelColumn{}); }

void TBitImage::SetPixel(int x, int y, std::uint8_t v)
{
    // Cells hold 0 or 1 only: whatever else a caller passes counts as set.
    if (Contains(x, y))
        columns_[x][y] = v != 0 ? 1 : 0;
}

void TBitImage::SetColumn(int x, const TPixelColumn &cells)
{
    TPixelColumn &column = columns_[static_cast<std::size_t>(x)];
    // Two plain passes, which the compiler does many cells at a time: the cells, then the rows from
    // the height down cleared.
    for (std::size_t y = 0; y < column.size(); ++y)
        column[y] = cells[y] != 0 ? 1 : 0;
    std::fill(column.begin() + height_, column.end(), std::uint8_t{0});
}

bool TBitImage::HasSetCell(int x) const
{
    const TPixelColumn &column = columns_[static_cast<std::size_t>(x)];
    return std::any_of(column.begin(), column.end(), [](std::uint8_t cell) { return cell != 0; });
}

void TBitImage::Invert()
{
    // Every cell turned over at once, then the rows below the height cleared again.
    for (TPixelColumn &column : columns_) {
        for (std::uint8_t &cell : column)
            cell ^= 1;
        std::fill(column.begin() + height_, column.end(), std::uint8_t{0});
    }
}

void TBitImage::Shift(int dx, int dy)
{
    std::vector<TPixelColumn> shifted(columns_.size(), TPixelColumn{});
    const long long width = Width();
    const long long rowOffset = dy;
    // Rows y with 0 <= y + dy < height take the old row y + dy; all others stay clear.
    const long long firstRow = std::max(0LL, -rowOffset);
    const long long endRow = std::min<long long>(height_, height_ - rowOffset);
    for (long long x = 0; x < width && firstRow < endRow; ++x) {
        const long long source = x + dx;
        if (source < 0 || source >= width)
            continue;
        const TPixelColumn &from = columns_[static_cast<std::size_t>(source)];
        std::copy(from.begin() + (firstRow + rowOffset), from.begin() + (endRow + rowOffset),
                  shifted[static_cast<std::size_t>(x)].begin() + firstRow);
    }
    columns_.swap(shifted);
}

int PictureWidthFor(long long columns)
{
    const long long even = columns + (columns & 1);
    return static_cast<int>(std::clamp<long long>(even, 2, TBitImage::MaxWidth));
}

int PictureHeightFor(long long rows)
{
    const long long bytes = (std::clamp<long long>(rows, 1, TBitImage::MaxHeight) + 7) / 8;
    return static_cast<int>(bytes * 8);
}
