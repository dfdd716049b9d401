// A rectangular piece of cells, cut or copied out of a picture, flipped and put back by the selection.
#pragma once

#include <cstdint>
#include <vector>

class TBitImage;

class CellPiece {
public:
    CellPiece() = default;
    // All clear; sizes below 0 count as 0.
    CellPiece(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }
    // 0 outside the piece.
    std::uint8_t Get(int x, int y) const;
    // Any non-zero value sets the cell (stores 1), zero clears it; outside the piece it is ignored.
    void Set(int x, int y, std::uint8_t value);

    // The cells of the picture inside the rectangle (left, top, width, height), clipped to the picture:
    // the piece has the size of the clipped rectangle.
    static CellPiece Of(const TBitImage &picture, int left, int top, int width, int height);
    CellPiece FlippedLeftRight() const;
    CellPiece FlippedTopBottom() const;

    bool operator==(const CellPiece &other) const;

private:
    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    // Row by row from the top, each row left to right.
    std::vector<std::uint8_t> cells_;
};
