// The monochrome picture: 8, 16, 24 or 32 rows, 1..4096 columns of on/off cells.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One column of cells, index 0 being the top row. A cell holds 0 (clear) or 1 (set). A column always
// has room for the tallest picture; rows at and below a picture's height stay clear.
using TPixelColumn = std::array<std::uint8_t, 32>;

// The cells are kept a word a column, bit y for row y, in storage that copies of the picture share
// until one of them changes: frames kept by the history, a snapshot and the document cost their
// storage once, and a change copies only the picture it changes.
class TBitImage {
public:
    static constexpr int MaxHeight = 32;
    static constexpr int DefaultHeight = MaxHeight;
    static constexpr int MinWidth = 1;
    static constexpr int MaxWidth = 4096;
    // A picture is one to four bytes of rows high.
    static constexpr bool IsHeight(long long rows)
    {
        return rows == 8 || rows == 16 || rows == 24 || rows == 32;
    }

    TBitImage();

    int Width() const { return static_cast<int>(columns_->size()); }
    int Height() const { return height_; }
    // Widths outside 1..4096 are ignored; kept columns keep their cells, new ones are clear.
    void SetWidth(int n);
    // Heights other than 8, 16, 24 and 32 are ignored; rows from the new height down are cleared.
    void SetHeight(int rows);
    void Clear();
    bool Contains(int x, int y) const { return x >= 0 && x < Width() && y >= 0 && y < height_; }
    // Out-of-range reads give 0 and out-of-range writes are dropped.
    std::uint8_t GetPixel(int x, int y) const
    {
        return Contains(x, y)
                   ? static_cast<std::uint8_t>(((*columns_)[static_cast<std::size_t>(x)] >> y) & 1u)
                   : 0;
    }
    // Any non-zero value sets the cell (stores 1), zero clears it.
    void SetPixel(int x, int y, std::uint8_t v);
    void Invert();
    // Afterwards cell (x, y) holds the old cell (x + dx, y + dy); nothing wraps around.
    void Shift(int dx, int dy);

    // Whole-column access for readers that walk the picture column by column: column x, which lies
    // within the picture, as cells, or as a word (bit y is row y).
    TPixelColumn Column(int x) const;
    std::uint32_t Word(int x) const { return (*columns_)[static_cast<std::size_t>(x)]; }
    // Column x, which lies within the picture, takes the cells (any non-zero value sets a cell), or
    // the word's bits; rows from the height down stay clear.
    void SetColumn(int x, const TPixelColumn &cells);
    void SetWord(int x, std::uint32_t word);
    // Whether column x, which lies within the picture, has a set cell.
    bool HasSetCell(int x) const { return Word(x) != 0; }
    // Whether both pictures hold the same cells in as many columns and rows.
    bool operator==(const TBitImage &other) const;
    bool operator!=(const TBitImage &other) const { return !(*this == other); }

private:
    // The columns, this picture's own before it changes them.
    std::vector<std::uint32_t> &OwnColumns();

    std::shared_ptr<std::vector<std::uint32_t>> columns_;
    int height_ = DefaultHeight;
};

// The width of a picture that takes this many columns (of an image, of Data lines, of an inserted
// strip): rounded up to even, as the width box steps in twos, at least 2 and at most 4096; columns
// beyond are cut off.
int PictureWidthFor(long long columns);
// The height of a picture that takes this many rows of an image: rounded up to a whole byte, at least
// 8 and at most 32; rows beyond are cut off.
int PictureHeightFor(long long rows);
// The bits of a column word that a picture so high has: its rows.
constexpr std::uint32_t RowsOfHeight(int height)
{
    return height >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << height) - 1;
}
// How many bytes a column of a picture this high is written as: one for every eight rows; and back.
constexpr int BytesPerColumn(int height) { return height / 8; }
constexpr int HeightOfBytes(int bytesPerColumn) { return 8 * bytesPerColumn; }
// The bytes of a column of the tallest picture: four.
constexpr int MostBytesPerColumn = BytesPerColumn(TBitImage::MaxHeight);
