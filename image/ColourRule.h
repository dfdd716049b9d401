// Which pixels of an image become set cells: everything that is not the background colour. One rule
// for both programs, for still images and for every frame of an animation.
#pragma once

#include "model/PackedColumns.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TBitImage;

// Rows of pixels of four bytes each: red, green, blue, alpha (not premultiplied).
struct RgbaPixels {
    const std::uint8_t *data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // bytes from one row to the next
};

// Colour values already laid over white (as a GIF's palette gives them): rows of width values,
// stride values apart.
struct ColourValues {
    const std::uint32_t *data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // values from one row to the next
};

// A colour's value: red in bits 0-7, green in 8-15, blue in 16-23.
constexpr std::uint32_t ColourValueOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return red | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue) << 16;
}
constexpr std::uint32_t BlackValue = ColourValueOf(0, 0, 0);
constexpr std::uint32_t WhiteValue = ColourValueOf(255, 255, 255);
// No colour has this value: against it, every pixel is drawn.
constexpr std::uint32_t NoBackground = 0xFFFFFFFF;

// The colour values of the pixels that become cells of a picture so wide and high (its top-left
// columns x rows, at most 32 rows), laid over white as a paint program shows them: the one area
// every rule on pixels reads.
class OverWhiteValues {
public:
    OverWhiteValues(const RgbaPixels &pixels, int width, int rows = TBitImage::MaxHeight);
    ColourValues Area() const
    {
        return {values_.data(), columns_, rows_, static_cast<std::size_t>(columns_)};
    }

private:
    int columns_;
    int rows_;
    std::vector<std::uint32_t> values_;
};

// What the background rule needs to know of the colours in an area, or in several (the frames of an
// animation) taken together.
struct ColourSurvey {
    bool empty = true; // no pixel at all
    std::uint32_t highest = 0;
    bool oneColour = true;         // every pixel is the highest
    bool onlyBlackAndWhite = true; // no colour but black and white

    void Include(const ColourSurvey &other);
};

// The colours of the top-left columns of the values (fewer where there are fewer).
ColourSurvey SurveyOf(const ColourValues &values, int columns);

// The colour that gives clear cells: the largest value, so that white is the background wherever
// it occurs and a black-and-white image gives black cells whatever it shows. An area of one colour
// is all background when that colour is light and has none when it is dark (below mid-grey): a
// picture with every cell set comes back from its all-black image.
std::uint32_t BackgroundOf(const ColourSurvey &survey);

// The cells of the top-left count x 32 values, packed as a picture of the values' rows rounded up to
// a whole byte: set where the value is not the background, clear where it is and beyond the values.
PackedColumns PackedCellsAgainst(const ColourValues &values, int count, std::uint32_t background);

// Fills every cell of the picture, whose width and height stay. Only the area that becomes cells
// counts: the top-left Width x Height pixels. Pixels are laid over white as a paint program shows them, so
// transparent counts as white. Cells outside the image are clear. Returns the survey of the area.
ColourSurvey CellsFromPixels(TBitImage &picture, const RgbaPixels &pixels);
// The same against a background chosen beforehand, as for the frames of an animation, and the
// survey of the area that would become the cells of a picture so wide.
void CellsFromPixels(TBitImage &picture, const RgbaPixels &pixels, std::uint32_t background);
ColourSurvey SurveyOfPixels(const RgbaPixels &pixels, int width);
