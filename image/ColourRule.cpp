// The background rule: the largest colour value is background, everything else is drawn.
#include "image/ColourRule.h"

#include "image/ImageRules.h"
#include "model/TBitImage.h"
#include "model/VectorClones.h"

#include <algorithm>
#include <vector>

namespace {

std::uint32_t ColourValue(const std::uint8_t *pixel)
{
    const std::uint8_t alpha = pixel[3];
    if (alpha == 255)
        return ColourValueOf(pixel[0], pixel[1], pixel[2]);
    return ColourValueOf(OverWhite(pixel[0], alpha), OverWhite(pixel[1], alpha), OverWhite(pixel[2], alpha));
}

// Darker than mid-grey, by the brightness the eye sees (the weights of video's luma).
bool IsDark(std::uint32_t value)
{
    const std::uint32_t red = value & 0xFF, green = (value >> 8) & 0xFF, blue = (value >> 16) & 0xFF;
    return 299 * red + 587 * green + 114 * blue < 128 * 1000;
}

// The columns and rows of the values that count.
int CountedColumns(const ColourValues &values, int columns)
{
    return std::min(std::max(columns, 0), std::max(values.width, 0));
}
int CountedRows(const ColourValues &values)
{
    return std::min(TBitImage::MaxHeight, std::max(values.height, 0));
}

} // namespace

OverWhiteValues::OverWhiteValues(const RgbaPixels &pixels, int width, int rows)
    : columns_(std::min(width, std::max(pixels.width, 0))),
      rows_(std::clamp(pixels.height, 0, std::clamp(rows, 0, TBitImage::MaxHeight))),
      values_(static_cast<std::size_t>(std::max(columns_, 0)) * static_cast<std::size_t>(rows_))
{
    for (int y = 0; y < rows_; ++y) {
        const std::uint8_t *pixel = pixels.data + static_cast<std::size_t>(y) * pixels.stride;
        for (int x = 0; x < columns_; ++x, pixel += 4)
            values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(x)] = ColourValue(pixel);
    }
}

void ColourSurvey::Include(const ColourSurvey &other)
{
    if (other.empty)
        return;
    if (empty) {
        *this = other;
        return;
    }
    oneColour = oneColour && other.oneColour && highest == other.highest;
    highest = std::max(highest, other.highest);
    onlyBlackAndWhite = onlyBlackAndWhite && other.onlyBlackAndWhite;
}

VECTOR_CLONES ColourSurvey SurveyOf(const ColourValues &values, int columns)
{
    const int counted = CountedColumns(values, columns);
    const int rows = CountedRows(values);
    ColourSurvey survey;
    if (counted == 0 || rows == 0)
        return survey;
    // Plain loops along the rows, which the compiler turns into vector instructions; a colour's
    // value fits a signed number, which compares in fewer of them. A value is black or white
    // exactly when one less (wrapping below zero) is not below white less one.
    const std::uint32_t first = values.data[0];
    std::int32_t highest = 0;
    std::uint32_t differs = 0, other = 0;
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t *row = values.data + static_cast<std::size_t>(y) * values.stride;
        for (int x = 0; x < counted; ++x) {
            const std::uint32_t value = row[x];
            highest = std::max(highest, static_cast<std::int32_t>(value));
            differs |= value ^ first;
            other |= value - 1 < WhiteValue - 1 ? 1u : 0u;
        }
    }
    survey.empty = false;
    survey.highest = static_cast<std::uint32_t>(highest);
    survey.oneColour = differs == 0;
    survey.onlyBlackAndWhite = other == 0;
    return survey;
}

std::uint32_t BackgroundOf(const ColourSurvey &survey)
{
    if (!survey.empty && survey.oneColour && IsDark(survey.highest))
        return NoBackground;
    return survey.highest;
}

VECTOR_CLONES PackedColumns PackedCellsAgainst(const ColourValues &values, int count,
                                               std::uint32_t background)
{
    const int columns = CountedColumns(values, count);
    const int rows = CountedRows(values);
    // Each row sets its bit in the words of its columns.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(std::max(count, 0)), 0);
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t *row = values.data + static_cast<std::size_t>(y) * values.stride;
        const std::uint32_t bit = std::uint32_t{1} << y;
        for (int x = 0; x < columns; ++x)
            words[static_cast<std::size_t>(x)] |= row[x] != background ? bit : 0;
    }
    return PackedColumns(std::move(words), PictureHeightFor(rows));
}

ColourSurvey CellsFromPixels(TBitImage &picture, const RgbaPixels &pixels)
{
    const OverWhiteValues values(pixels, picture.Width(), picture.Height());
    const ColourSurvey survey = SurveyOf(values.Area(), picture.Width());
    PackedCellsAgainst(values.Area(), picture.Width(), BackgroundOf(survey)).WriteInto(picture, 0);
    return survey;
}

void CellsFromPixels(TBitImage &picture, const RgbaPixels &pixels, std::uint32_t background)
{
    const OverWhiteValues values(pixels, picture.Width(), picture.Height());
    PackedCellsAgainst(values.Area(), picture.Width(), background).WriteInto(picture, 0);
}

ColourSurvey SurveyOfPixels(const RgbaPixels &pixels, int width)
{
    const OverWhiteValues values(pixels, width);
    return SurveyOf(values.Area(), width);
}
