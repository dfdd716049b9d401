// Columns of a picture packed 32 cells to a word: what an undo step keeps of a picture.
#pragma once

#include "model/TBitImage.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class PackedColumns {
public:
    PackedColumns() = default;
    // The whole picture.
    explicit PackedColumns(const TBitImage &picture) : PackedColumns(picture, 0, picture.Width()) {}
    // Columns first .. first + count - 1; columns outside the picture pack as clear.
    PackedColumns(const TBitImage &picture, int first, int count);

    // Columns given as words: bit y of a word is the column's row y.
    explicit PackedColumns(std::vector<std::uint32_t> words) : columns_(std::move(words)) {}

    int Count() const { return static_cast<int>(columns_.size()); }
    // Whether column i (0 .. Count() - 1) has a set cell.
    bool HasSetCell(int i) const { return columns_[static_cast<std::size_t>(i)] != 0; }
    std::size_t Bytes() const { return columns_.size() * sizeof(std::uint32_t); }
    // Column i as a word: bit y is the column's row y.
    std::uint32_t Word(int i) const { return columns_[static_cast<std::size_t>(i)]; }

    // Writes the columns back into the picture from column first on, as far as it reaches.
    void WriteInto(TBitImage &picture, int first) const;
    // Makes the picture exactly these columns: its width becomes Count().
    void RestoreInto(TBitImage &picture) const;

    // Whether the picture is exactly these columns, its width included. Nothing is copied.
    bool Holds(const TBitImage &picture) const;

private:
    // Bit y of the word is the column's row y.
    static std::uint32_t Packed(const TPixelColumn &column);

    std::vector<std::uint32_t> columns_;
};
