// Tests of the threshold and the dithering on raw RGBA pixels, and of the picture an image gives at
// its own size by each conversion; every expected pattern is worked out by hand.
#include "PictureFixture.h"
#include "image/CellConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

Rgba Grey(std::uint8_t level) { return {level, level, level, 255}; }

// Pixels kept alive with their view.
struct Pixels {
    std::vector<std::uint8_t> bytes;
    RgbaPixels view;
};

Pixels PixelsOf(const std::vector<std::vector<Rgba>> &rows)
{
    Pixels pixels;
    for (const std::vector<Rgba> &row : rows)
        for (const Rgba &pixel : row)
            pixels.bytes.insert(pixels.bytes.end(), pixel.begin(), pixel.end());
    pixels.view = {pixels.bytes.data(), static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                   4 * rows.front().size()};
    return pixels;
}

// The top rows of a picture's art.
std::string TopRows(const TBitImage &picture, int rows)
{
    return RowsOf(picture).substr(0, static_cast<std::size_t>(rows) *
                                         (static_cast<std::size_t>(picture.Width()) + 1));
}

TEST(ThresholdDither, GreyWeighsGreenMostAndBlueLeast)
{
    const struct {
        Rgba pixel;
        int grey;
    } cases[] = {
        {{0, 0, 0, 255}, 0},         {{255, 255, 255, 255}, 255},
        {{128, 128, 128, 255}, 128}, {{255, 0, 0, 255}, 87}, // 255 * 11 / 32 = 87.7, rounded down
        {{0, 255, 0, 255}, 127},                             // 255 * 16 / 32 = 127.5
        {{0, 0, 255, 255}, 39},                              // 255 * 5 / 32 = 39.8
        {{0, 0, 0, 0}, 255},                                 // transparent is white
        {{0, 0, 0, 128}, 127}, // half black over white: (255 * 127 + 127) / 255 = 127.5, rounded down
        {{255, 0, 0, 0}, 255}, // a colour nobody sees
    };
    for (const auto &c : cases) {
        const Pixels pixels = PixelsOf({{c.pixel}});
        const GreyLevels grey(pixels.view, 1);
        ASSERT_EQ(grey.Columns(), 1);
        EXPECT_EQ(grey.At(0, 0), c.grey)
            << int(c.pixel[0]) << "," << int(c.pixel[1]) << "," << int(c.pixel[2]) << "," << int(c.pixel[3]);
    }
}

TEST(ThresholdDither, ThresholdSetsWhatIsDarker)
{
    // Greys 0, 49, 50, 99, 100, 127, 128, 254, 255 in a row.
    const Pixels pixels = PixelsOf(
        {{Grey(0), Grey(49), Grey(50), Grey(99), Grey(100), Grey(127), Grey(128), Grey(254), Grey(255)}});
    const struct {
        int threshold;
        const char *row;
    } cases[] = {
        {0, "........."},   {1, "#........"},   {50, "##......."},
        {100, "####....."}, {128, "######..."}, {255, "########."},
    };
    for (const auto &c : cases) {
        TBitImage picture;
        picture.SetWidth(10);
        picture.Invert(); // every cell is written, none kept
        SetCellsBelowThreshold(picture, GreyLevels(pixels.view, 10), c.threshold);
        EXPECT_EQ(TopRows(picture, 2), std::string(c.row) + ".\n..........\n") << "threshold " << c.threshold;
    }
}

TEST(ThresholdDither, DitheringSpreadsTheErrorAsWorkedOutByHand)
{
    const struct {
        const char *name;
        std::vector<std::vector<Rgba>> rows;
        int width;
        std::string art;
    } cases[] = {
        // 100 set (error 100, 44 to the right), 144 clear (error -111, -49 to the right), 51 set
        // (error 51, 22 to the right), 122 set.
        {"one row of 100", {{Grey(100), Grey(100), Grey(100), Grey(100)}}, 4, "#.##\n....\n"},
        // 128 clear (error -127: -56 right, -40 below, -7 below right), 72 set (error 72: 23 below,
        // 14 below left); below, 128 - 40 + 14 = 102 set (error 102: 45 right) and 128 - 7 + 23 + 45
        // = 189 clear.
        {"two rows of 128", {{Grey(128), Grey(128)}, {Grey(128), Grey(128)}}, 2, ".#\n#.\n..\n"},
        // Black and white need no rounding: nothing spreads.
        {"black and white",
         {{Grey(0), Grey(255), Grey(0)}, {Grey(255), Grey(0), Grey(255)}},
         4,
         "#.#.\n.#..\n....\n"},
    };
    for (const auto &c : cases) {
        const Pixels pixels = PixelsOf(c.rows);
        TBitImage picture;
        picture.SetWidth(c.width);
        picture.Invert();
        SetCellsByDithering(picture, GreyLevels(pixels.view, c.width));
        const int rows = static_cast<int>(std::count(c.art.begin(), c.art.end(), '\n'));
        EXPECT_EQ(TopRows(picture, rows), c.art) << c.name;
    }
}

TEST(ThresholdDither, MidGreyDithersToHalfTheCells)
{
    std::vector<std::vector<Rgba>> rows(32, std::vector<Rgba>(64, Grey(128)));
    const Pixels pixels = PixelsOf(rows);
    TBitImage picture;
    picture.SetWidth(64);
    SetCellsByDithering(picture, GreyLevels(pixels.view, 64));
    EXPECT_GT(CountSet(picture), 64 * 32 * 45 / 100);
    EXPECT_LT(CountSet(picture), 64 * 32 * 55 / 100);
}

TEST(CellConversion, PictureAtTheImagesOwnSizeByEachRule)
{
    // Three columns, two rows: white, 100 grey, black; then red, transparent, half-transparent black.
    const Pixels pixels =
        PixelsOf({{Grey(255), Grey(100), Grey(0)}, {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 128}}});
    const struct {
        CellConversion conversion;
        std::string art;
    } cases[] = {
        // The largest colour, white (transparent too), is background.
        {{CellRule::Background, DefaultThreshold}, ".##.\n#.#.\n"},
        {{CellRule::Threshold, 100}, "..#.\n#...\n"},
        {{CellRule::Threshold, 128}, ".##.\n#.#.\n"},
        {{CellRule::Threshold, 0}, "....\n....\n"},
        // 255 clear (error 0), 100 set (error 100: 44 right, 19 below left, 31 below, 6 below right),
        // 0 + 44 set (error 44: 14 below, 8 below left). Below: 87 + 19 = 106 set (error 106: 46
        // right), 255 + 31 + 8 + 46 = 340 clear (error 85: 37 right), 127 + 6 + 14 + 37 = 184 clear.
        {{CellRule::Dither, DefaultThreshold}, ".##.\n#...\n"},
    };
    for (const auto &c : cases) {
        ColourSurvey survey;
        const TBitImage picture = PictureOfPixels(pixels.view, c.conversion, &survey);
        EXPECT_EQ(picture.Width(), 4); // 3 columns, rounded up to even
        EXPECT_EQ(TopRows(picture, 3), c.art + "....\n")
            << int(c.conversion.rule) << " " << c.conversion.threshold;
        EXPECT_EQ(CountSet(picture), static_cast<int>(std::count(c.art.begin(), c.art.end(), '#')));
        // The colours are told whatever the rule.
        EXPECT_FALSE(survey.empty);
        EXPECT_FALSE(survey.onlyBlackAndWhite);
        EXPECT_EQ(survey.highest, WhiteValue);
    }
}

} // namespace
