// Tests of the data text: line format, the four options and trimming, against hand-written lines;
// and where each cell is written.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "text/DataText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include <string>
#include <vector>

namespace {

TEST(DataText, NewPictureGives32EmptyLines)
{
    TBitImage picture;
    EXPECT_EQ(BuildDataText(picture, DataOptions{}), Joined(std::vector<std::string>(32, Empty)));
}

TEST(DataText, ExamplesOfTheTwoColumnPicture)
{
    TBitImage picture;
    picture.SetWidth(2);
    picture.SetPixel(0, 0, 1);
    const std::string column0 = "Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
    EXPECT_EQ(BuildDataText(picture, DataOptions{}), Joined({Empty, column0}));
    EXPECT_EQ(BuildDataText(picture, {false, false, true, false}),
              Joined({Empty, "Data  &B00000001 ,  &B00000000 ,  &B00000000 ,  &B00000000"}));
    EXPECT_EQ(BuildDataText(picture, {true, false, false, false}),
              Joined({Empty, "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001"}));
    EXPECT_EQ(BuildDataText(picture, {false, false, false, true}), Joined({column0, Empty}));
    // Row 0 is visited last under mirror, so it lands in byte 3; mirror bits puts it first there.
    EXPECT_EQ(BuildDataText(picture, {true, false, true, false}),
              Joined({Empty, "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B10000000"}));
}

TEST(DataText, Row8AloneIsTheTopBitOfByte1)
{
    TBitImage picture;
    picture.SetWidth(1);
    picture.SetPixel(0, 8, 1);
    EXPECT_EQ(BuildDataText(picture, DataOptions{}),
              "Data  &B00000000 ,  &B10000000 ,  &B00000000 ,  &B00000000");
}

// Fixture for the option table: five columns, 0, 2 and 4 empty; column 1 has rows 0, 9 and
// 10 set, column 3 rows 17 and 31.
TBitImage OptionFixture()
{
    TBitImage picture;
    picture.SetWidth(5);
    for (auto [x, y] : {std::pair{1, 0}, {1, 9}, {1, 10}, {3, 17}, {3, 31}})
        picture.SetPixel(x, y, 1);
    return picture;
}

struct OptionCase {
    bool mirror, trim, mirrorBits, columnOrder;
    std::vector<std::string> lines;
};

// Names the case by its options, so that the test's name stays the same from build to build.
void PrintTo(const OptionCase &c, std::ostream *out)
{
    *out << "mirror" << c.mirror << "_trim" << c.trim << "_bits" << c.mirrorBits << "_order" << c.columnOrder;
}

// The lines of columns 1 and 3 for each combination of mirror and mirror bits, worked out by hand.
const std::string C1 = "Data  &B10000000 ,  &B01100000 ,  &B00000000 ,  &B00000000";
const std::string C3 = "Data  &B00000000 ,  &B00000000 ,  &B01000000 ,  &B00000001";
const std::string C1b = "Data  &B00000001 ,  &B00000110 ,  &B00000000 ,  &B00000000";
const std::string C3b = "Data  &B00000000 ,  &B00000000 ,  &B00000010 ,  &B10000000";
const std::string C1m = "Data  &B00000000 ,  &B00000000 ,  &B00000110 ,  &B00000001";
const std::string C3m = "Data  &B10000000 ,  &B00000010 ,  &B00000000 ,  &B00000000";
const std::string C1mb = "Data  &B00000000 ,  &B00000000 ,  &B01100000 ,  &B10000000";
const std::string C3mb = "Data  &B00000001 ,  &B01000000 ,  &B00000000 ,  &B00000000";
const std::string E = Empty;

class DataTextOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(DataTextOptions, MatchesTheHandWrittenLines)
{
    const OptionCase &c = GetParam();
    const std::string text = BuildDataText(OptionFixture(), {c.mirror, c.trim, c.mirrorBits, c.columnOrder});
    EXPECT_EQ(text, Joined(c.lines));
    EXPECT_NE(text.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, DataTextOptions,
                         testing::Values(
                             //         mirror trim   bits   order
                             OptionCase{false, false, false, false, {E, C3, E, C1, E}},
                             OptionCase{false, false, false, true, {E, C1, E, C3, E}},
                             OptionCase{false, false, true, false, {E, C3b, E, C1b, E}},
                             OptionCase{false, false, true, true, {E, C1b, E, C3b, E}},
                             OptionCase{false, true, false, false, {C3, E, C1}},
                             OptionCase{false, true, false, true, {C1, E, C3}},
                             OptionCase{false, true, true, false, {C3b, E, C1b}},
                             OptionCase{false, true, true, true, {C1b, E, C3b}},
                             OptionCase{true, false, false, false, {E, C3m, E, C1m, E}},
                             OptionCase{true, false, false, true, {E, C1m, E, C3m, E}},
                             OptionCase{true, false, true, false, {E, C3mb, E, C1mb, E}},
                             OptionCase{true, false, true, true, {E, C1mb, E, C3mb, E}},
                             OptionCase{true, true, false, false, {C3m, E, C1m}},
                             OptionCase{true, true, false, true, {C1m, E, C3m}},
                             OptionCase{true, true, true, false, {C3mb, E, C1mb}},
                             OptionCase{true, true, true, true, {C1mb, E, C3mb}}));

TEST(DataTextTrim, EmptyPictureIsOutputWhole)
{
    TBitImage picture;
    picture.SetWidth(6);
    EXPECT_EQ(BuildDataText(picture, {false, true, false, false}),
              Joined(std::vector<std::string>(6, Empty)));
}

TEST(DataTextTrim, SingleCellGivesOneLine)
{
    TBitImage picture;
    picture.SetWidth(1000);
    picture.SetPixel(500, 31, 1);
    EXPECT_EQ(BuildDataText(picture, {false, true, false, false}),
              "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001");
}

TEST(DataTextTrim, KeepsTheEmptyColumnsBetweenTheEnds)
{
    TBitImage picture;
    picture.SetWidth(10);
    picture.SetPixel(3, 0, 1);
    picture.SetPixel(7, 1, 1);
    const std::string c3 = "Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
    const std::string c7 = "Data  &B01000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
    EXPECT_EQ(BuildDataText(picture, {false, true, false, false}), Joined({c7, Empty, Empty, Empty, c3}));
    EXPECT_EQ(BuildDataText(picture, {false, true, false, true}), Joined({c3, Empty, Empty, Empty, c7}));
}

// 58 characters a line at 32 rows, 14 fewer for every byte less, in the widest picture.
TEST(DataText, EveryLineHasItsLengthAndTheTextNoTrailingBreak)
{
    const std::string full = "Data  &B11111111 ,  &B11111111 ,  &B11111111 ,  &B11111111";
    for (int height : {8, 16, 24, 32}) {
        TBitImage picture;
        picture.SetWidth(TBitImage::MaxWidth);
        picture.SetHeight(height);
        picture.Invert();
        const std::size_t length = 2 + 14 * static_cast<std::size_t>(height / 8);
        for (bool order : {false, true}) {
            const std::string text = BuildDataText(picture, {true, false, true, order});
            ASSERT_EQ(text.size(), 4096u * length + 4095 * 2) << height;
            for (std::size_t at = length; at < text.size(); at += length + 2)
                ASSERT_EQ(text.substr(at, 2), "\r\n") << height << " " << at;
            EXPECT_EQ(text.substr(text.size() - length), full.substr(0, length)) << height;
        }
    }
}

TEST(DataText, AnyNonZeroCellIsWrittenAsSet)
{
    TBitImage picture;
    picture.SetWidth(1);
    for (auto [row, value] : {std::pair{0, 0x80}, {1, 0x10}, {3, 0x01}, {9, 0xff}, {31, 0x02}})
        picture.SetPixel(0, row, static_cast<std::uint8_t>(value));
    EXPECT_EQ(BuildDataText(picture, DataOptions{}),
              "Data  &B11010000 ,  &B01000000 ,  &B00000000 ,  &B00000001");
    EXPECT_EQ(BuildDataText(picture, {true, false, false, false}),
              "Data  &B10000000 ,  &B00000000 ,  &B00000010 ,  &B00001011");
}

TEST(DataText, ByteBitsReversesOnlyWhenMirrored)
{
    const TByteGroup bits{'1', '1', '0', '0', '0', '0', '0', '1'};
    EXPECT_EQ(ByteBits(bits, false), bits);
    EXPECT_EQ(ByteBits(bits, true), (TByteGroup{'1', '0', '0', '0', '0', '0', '1', '1'}));
}

} // namespace

namespace {

// Where cells (0, 0) and (1, 9) of a three-column picture land under each option set, worked out
// by hand. The picture's outer columns hold set cells, so trimming leaves all three columns.
TEST(CellPlace, HandWrittenTableOverAllSixteenOptionSets)
{
    TBitImage picture;
    picture.SetWidth(3);
    picture.SetPixel(0, 0, 1);
    picture.SetPixel(2, 31, 1);
    // byte and digit of rows 0 and 9 for (mirror, mirror bits): rows run top-down in four bytes
    // of eight, bottom-up under mirror; bits read right to left under mirror bits.
    const struct {
        bool mirror, mirrorBits;
        int byte0, digit0, byte9, digit9;
    } bits[] = {
        {false, false, 1, 1, 2, 2},
        {false, true, 1, 8, 2, 7},
        {true, false, 4, 8, 3, 7},
        {true, true, 4, 1, 3, 2},
    };
    for (const auto &b : bits)
        for (bool trim : {false, true})
            for (bool columnOrder : {false, true}) {
                const DataOptions options{b.mirror, trim, b.mirrorBits, columnOrder};
                const CellPlace first = PlaceOfCell(picture, 0, 0, options);
                const CellPlace second = PlaceOfCell(picture, 1, 9, options);
                EXPECT_FALSE(first.trimmed);
                // By default the rightmost column is line 1.
                EXPECT_EQ(first.line, columnOrder ? 1 : 3);
                EXPECT_EQ(second.line, 2);
                EXPECT_EQ(first.byte, b.byte0);
                EXPECT_EQ(first.digit, b.digit0);
                EXPECT_EQ(second.byte, b.byte9);
                EXPECT_EQ(second.digit, b.digit9);
            }
}

TEST(CellPlace, TrimmedColumnsHaveNoPlace)
{
    TBitImage picture;
    picture.SetWidth(10);
    picture.SetPixel(4, 3, 1);
    picture.SetPixel(6, 3, 1);
    EXPECT_TRUE(PlaceOfCell(picture, 3, 0, {false, true, false, false}).trimmed);
    EXPECT_TRUE(PlaceOfCell(picture, 7, 0, {false, true, false, false}).trimmed);
    EXPECT_EQ(PlaceOfCell(picture, 5, 0, {false, true, false, false}).line, 2);
    EXPECT_EQ(PlaceOfCell(picture, 3, 0, {}).line, 7);
}

// The place agrees with the generator itself: flipping the cell flips exactly the digit at that
// place of the text and nothing else, for every cell of a random picture under every option set.
TEST(CellPlace, FlippingTheCellFlipsExactlyThatDigit)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    TBitImage picture;
    picture.SetWidth(12);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            picture.SetPixel(x, y, std::uniform_int_distribution<int>(0, 1)(random));
    // Two set cells in each outer column: one flip cannot move the trimmed ends.
    for (int x : {0, 11})
        for (int y : {5, 20})
            picture.SetPixel(x, y, 1);
    for (int flags = 0; flags < 16; ++flags) {
        const DataOptions options = OptionsFromFlags(static_cast<unsigned>(flags));
        const std::string before = BuildDataText(picture, options);
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < TBitImage::MaxHeight; ++y) {
                if ((x == 0 || x == 11) && (y == 5 || y == 20))
                    continue;
                const CellPlace place = PlaceOfCell(picture, x, y, options);
                ASSERT_FALSE(place.trimmed);
                TBitImage flipped = picture;
                flipped.SetPixel(x, y, picture.GetPixel(x, y) ^ 1);
                const std::string after = BuildDataText(flipped, options);
                ASSERT_EQ(after.size(), before.size());
                // Line n starts at 60 (n - 1); byte k's digits start 8 + 14 (k - 1) into it.
                const std::size_t at = 60 * std::size_t(place.line - 1) + 8 +
                                       14 * std::size_t(place.byte - 1) + std::size_t(place.digit - 1);
                for (std::size_t i = 0; i < before.size(); ++i)
                    ASSERT_EQ(before[i] != after[i], i == at)
                        << "seed " << seed << " flags " << flags << " cell " << x << "," << y << " at " << i;
            }
    }
}

TEST(CellPlace, ColumnOfLineUndoesLineOfColumn)
{
    for (bool columnOrder : {false, true})
        for (const ColumnRange range : {ColumnRange{0, 0}, ColumnRange{3, 9}, ColumnRange{0, 999}})
            for (int column = range.first; column <= range.last; ++column)
                ASSERT_EQ(ColumnOfLine(LineOfColumn(column, range, columnOrder), range, columnOrder), column);
}

} // namespace
