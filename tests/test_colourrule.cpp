// Tests of the background rule on raw RGBA pixels and of packing columns for undo steps.
#include "ColourRule.h"
#include "PackedColumns.h"
#include "PictureFixture.h"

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
    // One colour alone is all background, whatever the colour.
    for (const Rgba &colour : {Red, Black, White, Blue, Rgba{200, 100, 50, 255}})
        EXPECT_EQ(CountSet(Cells(3, {"ccc", "ccc"}, {{'c', colour}})), 0);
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
    // Column 2 lies beyond the picture's width: its white does not count, so black is the
    // background there is (the largest value in the area).
    std::vector<std::string> tall(40, "kkw");
    tall[35] = "wkw"; // below row 31: never looked at
    EXPECT_EQ(CountSet(Cells(2, tall, {{'k', Black}, {'w', White}})), 0);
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
        for (int y = 0; y < TBitImage::Height; ++y)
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
