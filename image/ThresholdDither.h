// Threshold and dithering: how the brightness of an image's pixels, laid over white, becomes cells.
// One rule for the import dialog and the command line.
#pragma once

#include "image/ColourRule.h"

#include <cstdint>
#include <vector>

class TBitImage;

// The thresholds a user can choose: cells darker than the threshold are set, so 0 sets none and 255
// every cell but white ones.
constexpr int LeastThreshold = 0;
constexpr int MostThreshold = 255;
constexpr int DefaultThreshold = 128;

// How bright a colour looks, 0 (black) to 255 (white): green counts most, blue least, in the weights
// 11 : 16 : 5, rounded down.
constexpr std::uint8_t GreyOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<std::uint8_t>((red * 11 + green * 16 + blue * 5) / 32);
}

// The brightness of the pixels that become cells of a picture so wide (its top-left columns x 32),
// laid over white as a paint program shows them; or of colour values already over white.
class GreyLevels {
public:
    GreyLevels() = default;
    GreyLevels(const RgbaPixels &pixels, int width);
    explicit GreyLevels(const ColourValues &values);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    std::uint8_t At(int x, int y) const
    {
        return levels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(x)];
    }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> levels_; // row by row
};

// Sets the cells darker than the threshold and clears every other cell; the picture's width stays.
void SetCellsBelowThreshold(TBitImage &picture, const GreyLevels &grey, int threshold);

// Sets the cells by error diffusion and clears every other cell; the picture's width stays. Row by
// row from the left, a pixel darker than mid-grey becomes a set cell; what that rounding was off by
// goes on to the pixels not yet decided (7/16 to the right, 3/16 below left, 5/16 below, the rest
// below right), so that a grey becomes a pattern as dark as it is.
void SetCellsByDithering(TBitImage &picture, const GreyLevels &grey);
