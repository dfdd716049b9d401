// Packs a column's 32 cells into one word eight at a time and back, so that undo steps and
// snapshots keep an eighth of what the picture holds and compare a whole column at once.
#include "model/PackedColumns.h"

#include <algorithm>

PackedColumns::PackedColumns(const TBitImage &picture, int first, int count)
    : columns_(static_cast<std::size_t>(count > 0 ? count : 0), 0), height_(picture.Height())
{
    // Columns outside the picture stay clear; the others are read a whole column at a time.
    for (int i = std::max(0, -first); i < Count() && first + i < picture.Width(); ++i)
        columns_[static_cast<std::size_t>(i)] = Packed(picture.Column(first + i));
}

namespace {

// Eight cells (0 or 1, a byte each) as eight bits, cell k in bit k: one multiplication gathers the
// low bit of every byte into the top byte.
std::uint32_t PackEight(const std::uint8_t *cells)
{
    std::uint64_t bytes = 0;
    for (int k = 0; k < 8; ++k)
        bytes |= std::uint64_t{cells[k]} << (8 * k);
    return static_cast<std::uint32_t>((bytes * 0x0102040810204080ULL) >> 56);
}

// And back: bit k of the eight bits as cell k. Every byte gets all eight bits and keeps only its own,
// which adding 0x7F carries into the byte's top bit.
void UnpackEight(std::uint32_t bits, std::uint8_t *cells)
{
    const std::uint64_t spread = ((bits & 0xFFu) * 0x0101010101010101ULL) & 0x8040201008040201ULL;
    const std::uint64_t ones = ((spread + 0x7F7F7F7F7F7F7F7FULL) >> 7) & 0x0101010101010101ULL;
    for (int k = 0; k < 8; ++k)
        cells[k] = static_cast<std::uint8_t>(ones >> (8 * k));
}

} // namespace

std::uint32_t PackedColumns::Packed(const TPixelColumn &column)
{
    // A picture's cells hold 0 or 1 only.
    std::uint32_t word = 0;
    for (int group = 0; group < TBitImage::MaxHeight / 8; ++group)
        word |= PackEight(column.data() + 8 * group) << (8 * group);
    return word;
}

bool PackedColumns::Holds(const TBitImage &picture) const
{
    if (Count() != picture.Width() || height_ != picture.Height())
        return false;
    for (int x = 0; x < Count(); ++x)
        if (columns_[static_cast<std::size_t>(x)] != Packed(picture.Column(x)))
            return false;
    return true;
}

void PackedColumns::WriteInto(TBitImage &picture, int first) const
{
    // A whole column at a time, as far as the picture reaches.
    TPixelColumn cells{};
    for (int i = std::max(0, -first); i < Count() && first + i < picture.Width(); ++i) {
        const std::uint32_t word = columns_[static_cast<std::size_t>(i)];
        for (int group = 0; group < TBitImage::MaxHeight / 8; ++group)
            UnpackEight(word >> (8 * group), cells.data() + 8 * group);
        picture.SetColumn(first + i, cells);
    }
}

PackedColumns PackedColumns::WithHeight(int height) const
{
    // Bit y of a word is row y: the rows below the height are masked off.
    const std::uint32_t kept = height >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << height) - 1;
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
