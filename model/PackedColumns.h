// Columns of a picture packed 32 cells to a word, with the picture's height: what an undo step keeps
// of a picture.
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

    // Columns given as words of a picture so high: bit y of a word is the column's row y.
    PackedColumns(std::vector<std::uint32_t> words, int height) : columns_(std::move(words)), height_(height)
    {
    }

    int Count() const { return static_cast<int>(columns_.size()); }
    int Height() const { return height_; }
    // Whether column i (0 .. Count() - 1) has a set cell.
    bool HasSetCell(int i) const { return columns_[static_cast<std::size_t>(i)] != 0; }
    std::size_t Bytes() const { return columns_.size() * sizeof(std::uint32_t); }
    // Column i as a word: bit y is the column's row y.
    std::uint32_t Word(int i) const { return columns_[static_cast<std::size_t>(i)]; }

    // Writes the columns back into the picture from column first on, as far as it reaches.
    void WriteInto(TBitImage &picture, int first) const;
    // Makes the picture exactly these columns: its width becomes Count(), its height Height().
    void RestoreInto(TBitImage &picture) const;

    // The same columns as a picture of another height has them: rows from the height down clear.
    PackedColumns WithHeight(int height) const;

    // Whether the picture is exactly these columns, its width and height included. Nothing is copied.
    bool Holds(const TBitImage &picture) const;

private:
    std::vector<std::uint32_t> columns_;
    int height_ = TBitImage::DefaultHeight;
};
