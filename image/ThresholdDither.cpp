// The brightness of an image, and the threshold and error diffusion that turn it into cells.
#include "image/ThresholdDither.h"

#include "model/TBitImage.h"

#include <algorithm>

namespace {

// Darker than mid-grey: a set cell.
constexpr int MidGrey = 128;

// A part of an error, rounded to the nearest (halves upwards); the shift keeps the sign of a negative
// error, so that dark and light errors spread alike.
int PartOfError(int error, int sixteenths) { return (error * sixteenths + 8) >> 4; }

} // namespace

GreyLevels::GreyLevels(const RgbaPixels &pixels, int width)
    : GreyLevels(OverWhiteValues(pixels, std::clamp(width, 0, TBitImage::MaxWidth)).Area())
{
}

GreyLevels::GreyLevels(const ColourValues &values)
    : columns_(std::clamp(values.width, 0, TBitImage::MaxWidth)),
      rows_(std::clamp(values.height, 0, TBitImage::MaxHeight)),
      levels_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_))
{
    std::uint8_t *level = levels_.data();
    for (int y = 0; y < rows_; ++y) {
        const std::uint32_t *value = values.data + static_cast<std::size_t>(y) * values.stride;
        for (int x = 0; x < columns_; ++x, ++value)
            *level++ = GreyOf(*value & 0xFF, *value >> 8 & 0xFF, *value >> 16 & 0xFF);
    }
}

void SetCellsBelowThreshold(TBitImage &picture, const GreyLevels &grey, int threshold)
{
    picture.Clear();
    for (int y = 0; y < grey.Rows(); ++y)
        for (int x = 0; x < grey.Columns(); ++x)
            picture.SetPixel(x, y, grey.At(x, y) < threshold ? 1 : 0);
}

void SetCellsByDithering(TBitImage &picture, const GreyLevels &grey)
{
    picture.Clear();
    const int columns = grey.Columns();
    // The row being decided and the one below, each with the errors it has been handed so far.
    std::vector<int> row(static_cast<std::size_t>(columns)), below(static_cast<std::size_t>(columns));
    for (int x = 0; x < columns && grey.Rows() > 0; ++x)
        row[static_cast<std::size_t>(x)] = grey.At(x, 0);
    for (int y = 0; y < grey.Rows(); ++y) {
        const bool lastRow = y + 1 == grey.Rows();
        for (int x = 0; x < columns && !lastRow; ++x)
            below[static_cast<std::size_t>(x)] = grey.At(x, y + 1);
        for (int x = 0; x < columns; ++x) {
            const int level = row[static_cast<std::size_t>(x)];
            const bool set = level < MidGrey;
            picture.SetPixel(x, y, set ? 1 : 0);
            const int error = set ? level : level - 255;
            const int right = PartOfError(error, 7), down = PartOfError(error, 5),
                      downLeft = PartOfError(error, 3);
            const int downRight = error - right - down - downLeft;
            if (x + 1 < columns)
                row[static_cast<std::size_t>(x) + 1] += right;
            if (lastRow)
                continue;
            below[static_cast<std::size_t>(x)] += down;
            if (x > 0)
                below[static_cast<std::size_t>(x) - 1] += downLeft;
            if (x + 1 < columns)
                below[static_cast<std::size_t>(x) + 1] += downRight;
        }
        std::swap(row, below);
    }
}
