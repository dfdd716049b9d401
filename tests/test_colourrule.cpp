// Tests of the background rule on raw RGBA pixels and of packing columns for undo steps.
#include "PictureFixture.h"
#include "image/ColourRule.h"
#include "model/PackedColumns.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A picture of the given width made from ASCII art, each character a colour from the table.
TBitImage Cells(int width, const std::vector<std::string> &art, const std::map<char, Rgba> &colours)
{
    std::vector<std::uint8_t> bytes;
    for (const std::string &row : art)
        for (char c : row)
            bytes.insert(bytes.end(), colours.at(c).begin(), colours.at(c).end());
    RgbaPixels pixels;
    pixels.data = bytes.data();
    pixels.width = static_cast<int>(art.front().size());
    pixels.height = static_cast<int>(art.size());
    pixels.stride = 4 * art.front().size();
    TBitImage picture;
    picture.SetWidth(width);
    picture.Invert(); // every cell is written, none kept
    CellsFromPixels(picture, pixels);
    return picture;
}

const Rgba White{255, 255, 255, 255}, Black{0, 0, 0, 255}, Red{255, 0, 0, 255}, Blue{0, 0, 255, 255},
    Clear{0, 0, 0, 0}, HalfBlack{0, 0, 0, 128}, ClearWhite{255, 255, 255, 0};

TEST(ColourRule, LargestValueIsBackground)
{
    EXPECT_EQ(RowsOf(Cells(4, {"w#w.", "#ww."}, {{'w', White}, {'#', Black}, {'.', White}})).substr(0, 10),
              ".#..\n#...\n");
    // White drawing on black: white is the background, the black surroundings are drawn.
    EXPECT_EQ(RowsOf(Cells(3, {"bwb"}, {{'b', Black}, {'w', White}})).substr(0, 4), "#.#\n");
    // Red lies in the low byte, so pure blue is the larger value.
    EXPECT_EQ(RowsOf(Cells(3, {"rbr"}, {{'r', Red}, {'b', Blue}})).substr(0, 4), "#.#\n");
}

TEST(ColourRule, OneColourAloneIsDrawnWhenDarkAndBackgroundWhenLight)
{
    const struct {
        Rgba colour;
        int set;
    } cases[] = {
        {Black, 6},
        {White, 0},
        {Red, 6},  // as bright as a dark grey
        {Blue, 6}, // darker still
        {Rgba{200, 100, 50, 255}, 6},
        {Rgba{127, 127, 127, 255}, 6}, // just below mid-grey
        {Rgba{128, 128, 128, 255}, 0}, // mid-grey is light
        {Rgba{255, 255, 0, 255}, 0},   // yellow
        {HalfBlack, 6},                // grey 127 over white: dark
        {Clear, 0},                    // the white it lies on
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountSet(Cells(3, {"ccc", "ccc"}, {{'c', c.colour}})), c.set)
            << int(c.colour[0]) << "," << int(c.colour[1]) << "," << int(c.colour[2]) << ","
            << int(c.colour[3]);
}

TEST(ColourRule, BlackAndWhiteGiveBlackCellsWhateverThePictureHolds)
{
    const std::map<char, Rgba> blackWhite{{'#', Black}, {'.', White}};
    for (const std::vector<std::string> &art :
         {std::vector<std::string>{"###", "###"}, {"...", "..."}, {"#..", "..."}, {"##.", "###"}})
        EXPECT_EQ(RowsOf(Cells(3, art, blackWhite)).substr(0, 8), art[0] + "\n" + art[1] + "\n");
}

TEST(ColourRule, SurveyTellsTheColoursOfSeveralAreasTogether)
{
    const std::vector<std::uint32_t> flash(6, BlackValue), dot{WhiteValue, BlackValue, WhiteValue},
        grey(3, ColourValueOf(90, 90, 90));
    const auto survey = [](const std::vector<std::uint32_t> &values) {
        return SurveyOf({values.data(), 3, static_cast<int>(values.size() / 3), 3}, 3);
    };
    // All black alone has no background; beside a frame with white, white is the background.
    ColourSurvey all = survey(flash);
    EXPECT_EQ(BackgroundOf(all), NoBackground);
    EXPECT_TRUE(all.onlyBlackAndWhite);
    all.Include(survey(dot));
    EXPECT_EQ(BackgroundOf(all), WhiteValue);
    EXPECT_TRUE(all.onlyBlackAndWhite);
    all.Include(survey(grey));
    EXPECT_EQ(BackgroundOf(all), WhiteValue);
    EXPECT_FALSE(all.onlyBlackAndWhite);
    // An area without pixels adds nothing.
    ColourSurvey none;
    none.Include(survey({}));
    EXPECT_TRUE(none.empty);
    none.Include(survey(grey));
    EXPECT_TRUE(none.oneColour);
    EXPECT_EQ(BackgroundOf(none), NoBackground);
    // Two areas of one colour each, but not the same: the lighter is the background.
    ColourSurvey two = survey(grey);
    two.Include(survey(flash));
    EXPECT_FALSE(two.oneColour);
    EXPECT_EQ(BackgroundOf(two), ColourValueOf(90, 90, 90));
    // Against no background, every value of the area is drawn and nothing beyond it.
    const PackedColumns drawn = PackedCellsAgainst({flash.data(), 3, 2, 3}, 4, NoBackground);
    EXPECT_EQ(drawn.Count(), 4);
    EXPECT_EQ(drawn.Word(0), 3u);
    EXPECT_EQ(drawn.Word(3), 0u);
}

TEST(ColourRule, TransparencyIsLaidOverWhite)
{
    // Fully transparent black is the white it shows on; half-transparent black is grey, drawn.
    EXPECT_EQ(RowsOf(Cells(4, {"tk#w"}, {{'t', Clear}, {'k', ClearWhite}, {'#', HalfBlack}, {'w', White}}))
                  .substr(0, 5),
              "..#.\n");
}

TEST(ColourRule, OnlyTheAreaThatBecomesCellsCounts)
{
    // Column 2 lies beyond the picture's width: its white does not count, so grey is the
    // background there is (the largest value in the area).
    std::vector<std::string> tall(40, "kgw");
    tall[35] = "wgw"; // below row 31: never looked at
    const TBitImage area = Cells(2, tall, {{'k', Black}, {'g', Rgba{60, 60, 60, 255}}, {'w', White}});
    EXPECT_EQ(CountSet(area), 32);
    EXPECT_EQ(RowsOf(area).substr(0, 6), "#.\n#.\n");
    // A smaller image leaves the rest clear.
    const TBitImage small = Cells(6, {"#w"}, {{'#', Black}, {'w', White}});
    EXPECT_EQ(CountSet(small), 1);
    EXPECT_EQ(small.GetPixel(0, 0), 1);
    // No pixels at all: everything clear.
    EXPECT_EQ(CountSet(Cells(6, {""}, {})), 0);
}

TEST(PackedColumns, RestoresThePictureExactlyInFourBytesAColumn)
{
    TBitImage picture;
    picture.SetWidth(1000);
    for (int x = 0; x < 1000; ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            picture.SetPixel(x, y, (x * 7 + y * 13) % 5 < 2);
    const PackedColumns packed(picture);
    EXPECT_EQ(packed.Bytes(), 4000u);
    TBitImage restored;
    packed.RestoreInto(restored);
    EXPECT_EQ(restored.Width(), 1000);
    EXPECT_EQ(RowsOf(restored), RowsOf(picture));
    EXPECT_TRUE(packed.Holds(restored));
    restored.SetPixel(999, 31, !restored.GetPixel(999, 31));
    EXPECT_FALSE(packed.Holds(restored));
    // Another width is another picture, even where the columns both have agree.
    restored.SetPixel(999, 31, !restored.GetPixel(999, 31));
    restored.SetWidth(998);
    EXPECT_FALSE(packed.Holds(restored));
}

TEST(PackedColumns, KeepThePicturesHeight)
{
    for (int height : {8, 16, 24, 32}) {
        TBitImage picture;
        picture.SetWidth(3);
        picture.SetHeight(height);
        picture.Invert();
        const PackedColumns packed(picture);
        EXPECT_EQ(packed.Height(), height);
        EXPECT_EQ(packed.Word(0), height == 32 ? 0xFFFFFFFFu : (1u << height) - 1) << height;
        TBitImage restored; // 32 rows, until the packed columns say otherwise
        packed.RestoreInto(restored);
        EXPECT_EQ(restored.Height(), height);
        EXPECT_EQ(RowsOf(restored), RowsOf(picture)) << height;
        EXPECT_TRUE(packed.Holds(restored)) << height;
        // The same cells in a picture of another height are another picture.
        if (height < 32) {
            restored.SetHeight(height + 8);
            EXPECT_FALSE(packed.Holds(restored)) << height;
        }
        // Given as words: the height comes with them.
        EXPECT_TRUE(PackedColumns({packed.Word(0), packed.Word(1), packed.Word(2)}, height).Holds(picture));
    }
}

// Packed columns given another height are the picture that height gives: the rows below it clear.
TEST(PackedColumns, TakeAnotherHeightAsThePictureDoes)
{
    TBitImage picture;
    picture.SetWidth(4);
    picture.Invert();
    for (int to : {8, 16, 24, 32}) {
        TBitImage lowered = picture;
        lowered.SetHeight(to);
        const PackedColumns packed = PackedColumns(picture).WithHeight(to);
        EXPECT_EQ(packed.Height(), to);
        EXPECT_TRUE(packed.Holds(lowered)) << to;
        // And up again: the rows dropped stay clear.
        lowered.SetHeight(32);
        EXPECT_TRUE(packed.WithHeight(32).Holds(lowered)) << to;
    }
}

TEST(PackedColumns, ARangeOfColumns)
{
    const TBitImage picture = PictureFromRows(4, {"#..#", ".##.", "...#"});
    // Columns 2..5: the two beyond the picture pack as clear.
    const PackedColumns tail(picture, 2, 4);
    EXPECT_EQ(tail.Count(), 4);
    TBitImage target = PictureFromRows(5, {"#####"});
    tail.WriteInto(target, 1); // reaches beyond column 4: ignored there
    EXPECT_EQ(RowsOf(target).substr(0, 18), "#.#..\n.#...\n..#..\n");
    EXPECT_EQ(PackedColumns(picture, 0, 0).Count(), 0);
}

} // namespace
