// The picture's own operations: width, cells, invert and shift, each keeping every cell at 0 or 1
// and the rows below the height clear, so that the text, the packing and the comparisons can rely
// on it.
#include "model/TBitImage.h"

#include <algorithm>
#include <atomic>

TBitImage::TBitImage() : columns_(std::make_shared<std::vector<std::uint32_t>>(32, 0)) {}

std::vector<std::uint32_t> &TBitImage::OwnColumns()
{
    // Another copy still reads the storage: this one changes a copy of its own. Alone, it may change
    // the storage once every other copy's reads are over, which the fence makes sure of.
    if (columns_.use_count() > 1)
        columns_ = std::make_shared<std::vector<std::uint32_t>>(*columns_);
    else
        std::atomic_thread_fence(std::memory_order_acquire);
    return *columns_;
}

void TBitImage::SetWidth(int n)
{
    if (n < MinWidth || n > MaxWidth || n == Width())
        return;
    OwnColumns().resize(static_cast<std::size_t>(n), 0);
}

void TBitImage::SetHeight(int rows)
{
    if (!IsHeight(rows) || rows == height_)
        return;
    height_ = rows;
    const std::uint32_t kept = RowsOfHeight(height_);
    for (std::uint32_t &column : OwnColumns())
        column &= kept;
}

void TBitImage::Clear() { std::fill(OwnColumns().begin(), OwnColumns().end(), 0); }

void TBitImage::SetPixel(int x, int y, std::uint8_t v)
{
    // Cells hold 0 or 1 only: whatever else a caller passes counts as set.
    if (!Contains(x, y))
        return;
    std::uint32_t &column = OwnColumns()[static_cast<std::size_t>(x)];
    const std::uint32_t bit = std::uint32_t{1} << y;
    column = v != 0 ? column | bit : column & ~bit;
}

TPixelColumn TBitImage::Column(int x) const
{
    const std::uint32_t word = Word(x);
    TPixelColumn cells{};
    for (std::size_t y = 0; y < cells.size(); ++y)
        cells[y] = static_cast<std::uint8_t>((word >> y) & 1u);
    return cells;
}

void TBitImage::SetColumn(int x, const TPixelColumn &cells)
{
    std::uint32_t word = 0;
    for (std::size_t y = 0; y < cells.size(); ++y)
        word |= (cells[y] != 0 ? std::uint32_t{1} : 0u) << y;
    SetWord(x, word);
}

void TBitImage::SetWord(int x, std::uint32_t word)
{
    OwnColumns()[static_cast<std::size_t>(x)] = word & RowsOfHeight(height_);
}

bool TBitImage::operator==(const TBitImage &other) const
{
    return height_ == other.height_ && (columns_ == other.columns_ || *columns_ == *other.columns_);
}

void TBitImage::Invert()
{
    // Every cell turned over at once, the rows below the height kept clear.
    const std::uint32_t kept = RowsOfHeight(height_);
    for (std::uint32_t &column : OwnColumns())
        column = ~column & kept;
}

void TBitImage::Shift(int dx, int dy)
{
    const std::vector<std::uint32_t> &from = *columns_;
    std::vector<std::uint32_t> shifted(from.size(), 0);
    const long long width = Width();
    // Row y takes the old row y + dy: a right shift of the word by dy, or a left one by -dy; rows
    // moved past the height are dropped.
    const std::uint32_t kept = RowsOfHeight(height_);
    for (long long x = 0; x < width; ++x) {
        const long long source = x + dx;
        if (source < 0 || source >= width || dy <= -32 || dy >= 32)
            continue;
        const std::uint32_t word = from[static_cast<std::size_t>(source)];
        shifted[static_cast<std::size_t>(x)] = (dy >= 0 ? word >> dy : word << -dy) & kept;
    }
    columns_ = std::make_shared<std::vector<std::uint32_t>>(std::move(shifted));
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
