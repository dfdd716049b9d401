// A piece of cells of its own size, kept apart from the picture so that it can be moved, flipped and
// put back anywhere.
#include "model/CellPiece.h"

#include "model/TBitImage.h"

#include <algorithm>

// Negative sizes are clamped before the vector is sized, so cells_ holds exactly width_ x height_
// clear cells.
CellPiece::CellPiece(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
{
}

std::uint8_t CellPiece::Get(int x, int y) const { return Contains(x, y) ? cells_[Index(x, y)] : 0; }

// Storing only 0 or 1 keeps operator== a plain comparison of the stored values.
void CellPiece::Set(int x, int y, std::uint8_t value)
{
    if (Contains(x, y))
        cells_[Index(x, y)] = value != 0 ? 1 : 0;
}

CellPiece CellPiece::Of(const TBitImage &picture, int left, int top, int width, int height)
{
    // Ends computed wide, so that a far rectangle cannot overflow.
    const long long firstX = std::max(left, 0);
    const long long firstY = std::max(top, 0);
    // Clipping example: left -3, width 10 on a picture 5 wide gives firstX 0 and endX min(7, 5) =
    // 5, so the piece is 5 wide.
    const long long endX = std::min<long long>(static_cast<long long>(left) + width, picture.Width());
    const long long endY = std::min<long long>(static_cast<long long>(top) + height, picture.Height());
    // A rectangle wholly outside the picture gives a negative span, clamped to 0, so the piece
    // comes back empty.
    CellPiece piece(static_cast<int>(std::max(endX - firstX, 0LL)),
                    static_cast<int>(std::max(endY - firstY, 0LL)));
    for (int y = 0; y < piece.height_; ++y)
        for (int x = 0; x < piece.width_; ++x)
            piece.Set(x, y, picture.GetPixel(static_cast<int>(firstX) + x, static_cast<int>(firstY) + y));
    return piece;
}

CellPiece CellPiece::FlippedLeftRight() const
{
    CellPiece flipped(width_, height_);
    // Cell x lands at width_ - 1 - x, so flipping twice gives back the same piece.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            flipped.Set(width_ - 1 - x, y, Get(x, y));
    return flipped;
}

CellPiece CellPiece::FlippedTopBottom() const
{
    CellPiece flipped(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            flipped.Set(x, height_ - 1 - y, Get(x, y));
    return flipped;
}

bool CellPiece::operator==(const CellPiece &other) const
{
    // Sizes are compared as well, so a 0 x 3 piece and a 3 x 0 piece differ even though both are
    // empty.
    return width_ == other.width_ && height_ == other.height_ && cells_ == other.cells_;
}
