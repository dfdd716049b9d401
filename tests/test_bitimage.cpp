// Tests of the picture model: widths, heights, bounds, clear, invert and shift, copies that share
// their cells, and strips put into it.
#include "PictureFixture.h"
#include "model/StripInsert.h"
#include "model/TBitImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

TEST(BitImage, NewPictureIs32ClearColumns)
{
    TBitImage picture;
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(CountSet(picture), 0);
}

TEST(BitImage, WidthsOutsideTheRangeAreIgnored)
{
    TBitImage picture;
    picture.SetPixel(31, 31, 1);
    // The last value is the smallest int, written as a negation minus one because 2147483648 does
    // not fit in an int literal.
    for (int bad : {0, -5, 4097, -2147483647 - 1}) {
        // Each rejected width must leave both the width and the set cell at (31, 31) as they were,
        // so a rejected call neither resizes nor clears anything.
        picture.SetWidth(bad);
        EXPECT_EQ(picture.Width(), 32) << bad;
        EXPECT_EQ(picture.GetPixel(31, 31), 1) << bad;
    }
    // 4096 and 1 are both accepted, so together with the rejected 0 and 4097 they mark the valid
    // range as 1 to 4096 inclusive.
    picture.SetWidth(4096);
    EXPECT_EQ(picture.Width(), 4096);
    picture.SetWidth(1);
    EXPECT_EQ(picture.Width(), 1);
}

TEST(BitImage, ALowerHeightClearsTheRowsBelowAndOtherHeightsAreIgnored)
{
    TBitImage picture;
    // Three columns keep the counts simple: the number of set cells is always 3 times the height.
    picture.SetWidth(3);
    picture.Invert();
    EXPECT_EQ(picture.Height(), 32);
    // Zero, negatives, heights that are not a multiple of 8, and heights above 32 are all expected
    // to change neither the height nor any cell.
    for (int bad : {0, 7, 12, 31, 33, 40, -8, -2147483647 - 1}) {
        picture.SetHeight(bad);
        EXPECT_EQ(picture.Height(), 32) << bad;
        EXPECT_EQ(CountSet(picture), 3 * 32) << bad;
    }
    // Heights drop in steps, so each cut removes 8 rows of 3 cells; at 16 the count is 48, and
    // Contains stops at row 15.
    for (int height : {24, 16, 8}) {
        picture.SetHeight(height);
        EXPECT_EQ(picture.Height(), height);
        EXPECT_EQ(CountSet(picture), 3 * height) << height;
        EXPECT_FALSE(picture.Contains(0, height)) << height;
        EXPECT_TRUE(picture.Contains(0, height - 1)) << height;
    }
    // Growing again brings back clear rows, not the ones cut off.
    picture.SetHeight(32);
    // After the last cut to 8, growing back to 32 must show only those 8 set rows; the rest return
    // clear.
    EXPECT_EQ(RowsOf(picture),
              RowsOf(PictureFromRows(3, {"###", "###", "###", "###", "###", "###", "###", "###"})));
    // A write below the height is dropped.
    picture.SetHeight(16);
    // Row 16 is the first row past height 16, so this write lies outside and must not appear once
    // the rows come back.
    picture.SetPixel(1, 16, 1);
    picture.SetHeight(32);
    EXPECT_EQ(picture.GetPixel(1, 16), 0);
}

TEST(BitImage, PictureHeightRoundsUpToAWholeByteFrom8To32)
{
    const struct {
        // Rows is a long long so the table can pass 1 << 40 without overflowing an int.
        long long rows;
        int height;
    } cases[] = {{-5, 8},  {0, 8},   {1, 8},   {8, 8},   {9, 16},    {16, 16},       {17, 24},
                 {24, 24}, {25, 32}, {32, 32}, {33, 32}, {1000, 32}, {1LL << 40, 32}};
    // Worked cases: 9 rows need a second byte and give 16, 25 give 32, anything above 32 is
    // clamped to 32, and zero or negative counts give 8.
    for (const auto &c : cases)
        EXPECT_EQ(PictureHeightFor(c.rows), c.height) << c.rows;
    // One byte holds 8 rows, so 24 rows need 3 bytes per column.
    for (int height : {8, 16, 24, 32})
        EXPECT_EQ(BytesPerColumn(height), height / 8);
}

// Invert and shift keep to the picture's rows: raising the height afterwards shows nothing below.
TEST(BitImage, InvertAndShiftNeverSetRowsBelowTheHeight)
{
    for (int height : {8, 16, 24}) {
        TBitImage picture;
        picture.SetWidth(6);
        picture.SetHeight(height);
        picture.Invert();
        EXPECT_EQ(CountSet(picture), 6 * height) << height;
        TBitImage shifted = picture;
        // A negative dy moves cells down by 3, so the 3 bottom rows fall past the height; at
        // height 8 that leaves 6 * 5 = 30 set cells.
        shifted.Shift(0, -3); // down: the bottom rows would leave the picture
        EXPECT_EQ(CountSet(shifted), 6 * (height - 3)) << height;
        for (TBitImage *each : {&picture, &shifted}) {
            // The raw column is read up to MaxHeight, past Height, so stored cells below the
            // height are checked directly rather than through GetPixel.
            for (int x = 0; x < 6; ++x)
                for (int y = height; y < TBitImage::MaxHeight; ++y)
                    ASSERT_EQ(each->Column(x)[static_cast<std::size_t>(y)], 0)
                        << height << ": " << x << "," << y;
            // Raising the height to 32 would expose any stray cell below the old height, so the
            // counts after this loop must equal those before it.
            each->SetHeight(32);
        }
        EXPECT_EQ(CountSet(picture), 6 * height) << height;
        EXPECT_EQ(CountSet(shifted), 6 * (height - 3)) << height;
    }
}

TEST(BitImage, ShrinkAndGrowClearsTheCutColumns)
{
    TBitImage picture;
    picture.SetWidth(40);
    picture.Invert();
    // Cutting to 10 columns and growing back to 40 must bring columns 10 to 39 back clear, not as
    // they were before the cut.
    picture.SetWidth(10);
    picture.SetWidth(40);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 32; ++y)
            ASSERT_EQ(picture.GetPixel(x, y), x < 10 ? 1 : 0) << x << "," << y;
}

TEST(BitImage, OutOfRangeReadsAreZeroAndWritesAreDropped)
{
    TBitImage picture;
    picture.Invert();
    const int width = picture.Width();
    // One point just past each edge: left of column 0, right of the last column, row 32 below, and
    // row -1 above.
    const std::pair<int, int> outside[] = {{-1, 0}, {width, 0}, {0, 32}, {0, -1}};
    for (auto [x, y] : outside) {
        EXPECT_FALSE(picture.Contains(x, y));
        EXPECT_EQ(picture.GetPixel(x, y), 0);
        // Writing 0 into the inverted picture would clear a cell if it landed, so the full count
        // afterwards shows every write was dropped.
        picture.SetPixel(x, y, 0);
    }
    EXPECT_EQ(CountSet(picture), 32 * width);
    EXPECT_TRUE(picture.Contains(width - 1, 31));
}

TEST(BitImage, ACellHoldsZeroOrOne)
{
    TBitImage picture;
    // Any nonzero value is stored as 1, so GetPixel returns 1 rather than the value passed.
    for (std::uint8_t value : {1, 2, 7, 128, 255}) {
        picture.SetPixel(3, 4, value);
        EXPECT_EQ(picture.GetPixel(3, 4), 1) << int(value);
        picture.SetPixel(3, 4, 0);
        EXPECT_EQ(picture.GetPixel(3, 4), 0) << int(value);
    }
    // Inverting a cell that was given another value than 1 gives a clear cell, not 254.
    picture.SetPixel(0, 0, 255);
    picture.Invert();
    EXPECT_EQ(picture.GetPixel(0, 0), 0);
}

TEST(BitImage, ClearKeepsTheWidth)
{
    TBitImage picture;
    picture.SetWidth(100);
    picture.Invert();
    // Clear zeroes the cells but keeps the width of 100.
    picture.Clear();
    EXPECT_EQ(picture.Width(), 100);
    EXPECT_EQ(CountSet(picture), 0);
}

// Copies share their cells until one of them changes; every change of a copy, whatever the
// operation, leaves the other as it was.
TEST(BitImage, ACopyChangesAloneAndComparesByItsCells)
{
    TBitImage original;
    original.SetWidth(40);
    original.SetPixel(3, 4, 1);
    original.SetPixel(39, 31, 1);
    // The rows of the original are taken once so that each change can be checked against them
    // afterwards.
    const std::string rows = RowsOf(original);
    // Each change is picked to make the copy differ: SetWidth(38) drops column 39, SetColumn
    // clears the cell at (3, 4), SetWord sets all of column 5, and Shift(1, 1) moves (3, 4) to (2,
    // 3).
    const std::pair<const char *, std::function<void(TBitImage &)>> changes[] = {
        {"SetPixel", [](TBitImage &p) { p.SetPixel(0, 0, 1); }},
        {"SetWidth", [](TBitImage &p) { p.SetWidth(38); }},
        {"SetHeight", [](TBitImage &p) { p.SetHeight(8); }},
        {"Clear", [](TBitImage &p) { p.Clear(); }},
        {"Invert", [](TBitImage &p) { p.Invert(); }},
        {"Shift", [](TBitImage &p) { p.Shift(1, 1); }},
        {"SetWord", [](TBitImage &p) { p.SetWord(5, 0xFFFFFFFFu); }},
        {"SetColumn", [](TBitImage &p) { p.SetColumn(3, TPixelColumn{}); }},
    };
    for (const auto &[name, change] : changes) {
        // A fresh copy for each change means every change starts from cells shared with the
        // original.
        TBitImage copy = original;
        EXPECT_TRUE(copy == original) << name;
        change(copy);
        EXPECT_TRUE(copy != original) << name;
        // The original keeping its rows shows the change went into the copy's own cells and not
        // into shared ones.
        EXPECT_EQ(RowsOf(original), rows) << name;
    }
    // Equal cells in storage of their own compare equal; another height does not.
    TBitImage rebuilt;
    rebuilt.SetWidth(40);
    rebuilt.SetPixel(3, 4, 1);
    rebuilt.SetPixel(39, 31, 1);
    // Rebuilt holds the same cells in its own storage, so equality compares cells rather than
    // whether storage is shared.
    EXPECT_TRUE(rebuilt == original);
    rebuilt.SetHeight(8);
    rebuilt.SetPixel(39, 31, 0);
    TBitImage low = original;
    low.SetPixel(39, 31, 0);
    low.SetHeight(16);
    // Both pictures now hold only (3, 4); rebuilt is 8 rows high and low is 16, so the height
    // alone makes them differ.
    EXPECT_TRUE(rebuilt != low);
}

// A column as a word: bit y is row y, and rows from the height down stay clear whatever is written.
TEST(BitImage, ColumnsAsWordsKeepTheHeight)
{
    TBitImage picture;
    picture.SetHeight(16);
    // At height 16 only the low 16 bits of the word are kept, so all ones reads back as 0xFFFF.
    picture.SetWord(2, 0xFFFFFFFFu);
    EXPECT_EQ(picture.Word(2), 0xFFFFu);
    picture.SetPixel(5, 3, 1);
    // Row 3 is bit 3, so the word is 8.
    EXPECT_EQ(picture.Word(5), 1u << 3);
    const TPixelColumn cells = picture.Column(5);
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(cells[static_cast<std::size_t>(y)], y == 3 ? 1 : 0) << y;
    TPixelColumn all;
    // Entries of 7 count as set, and the height cuts them to the low 16 rows just as SetWord does.
    all.fill(7);
    picture.SetColumn(6, all);
    EXPECT_EQ(picture.Word(6), 0xFFFFu);
}

TEST(BitImage, InvertSetsEveryCellAndTwiceRestores)
{
    TBitImage picture;
    picture.SetWidth(7);
    EXPECT_EQ(CountSet(picture), 0);
    picture.Invert();
    EXPECT_EQ(CountSet(picture), 7 * 32);
    // One cleared cell makes the double invert work on a picture that is not uniform.
    picture.SetPixel(3, 4, 0);
    const std::string before = RowsOf(picture);
    picture.Invert();
    picture.Invert();
    EXPECT_EQ(RowsOf(picture), before);
}

struct ShiftCase {
    const char *name;
    int dx;
    int dy;
    // From the cases below, a shift moves a cell from (x, y) to (x - dx, y - dy); DownRight (-1,
    // -30) moves (2, 1) to (3, 31).
    int expectedX; // where the cell at (2, 1) lands, or -1 when it is pushed out
    int expectedY;
};

class BitImageShift : public testing::TestWithParam<ShiftCase> {};

TEST_P(BitImageShift, MovesOneCellAndLosesWhatLeaves)
{
    const ShiftCase c = GetParam();
    TBitImage picture;
    picture.SetWidth(5);
    picture.SetPixel(2, 1, 1);
    picture.Shift(c.dx, c.dy);
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(CountSet(picture), c.expectedX < 0 ? 0 : 1);
    if (c.expectedX >= 0) {
        EXPECT_EQ(picture.GetPixel(c.expectedX, c.expectedY), 1) << RowsOf(picture);
    }
}

// Each case name becomes a test name suffix, so names must be unique; the extreme int offsets must
// still push the cell out rather than wrap it back in.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitImageShift,
    testing::Values(ShiftCase{"Nothing", 0, 0, 2, 1}, ShiftCase{"Up", 0, 1, 2, 0},
                    ShiftCase{"UpOffTheTop", 0, 2, -1, -1}, ShiftCase{"Down", 0, -3, 2, 4},
                    ShiftCase{"Left", 1, 0, 1, 1}, ShiftCase{"Right", -2, 0, 4, 1},
                    ShiftCase{"OffTheRight", -3, 0, -1, -1}, ShiftCase{"UpLeft", 2, 1, 0, 0},
                    ShiftCase{"DownRight", -1, -30, 3, 31}, ShiftCase{"ByTheWidth", 5, 0, -1, -1},
                    ShiftCase{"By32Rows", 0, 32, -1, -1},
                    ShiftCase{"ByMinusMaxInt", -2147483647 - 1, 0, -1, -1},
                    ShiftCase{"ByMaxIntRows", 0, 2147483647, -1, -1}),
    [](const testing::TestParamInfo<ShiftCase> &info) { return std::string(info.param.name); });

TEST(BitImage, ShiftUpLosesTheTopRowAndShiftingBackDoesNotRestoreIt)
{
    // The picture is taken by value, so the lambda returns a changed copy and leaves its argument
    // alone.
    auto withBottomRow = [](TBitImage picture, int row) {
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, row, 1);
        return picture;
    };
    TBitImage picture = withBottomRow(PictureFromRows(4, {"####", "#..#"}), 31);
    // Shifting up drops row 0, moves row 1 to row 0 and row 31 to row 30.
    picture.Shift(0, 1);
    EXPECT_EQ(RowsOf(picture), RowsOf(withBottomRow(PictureFromRows(4, {"#..#"}), 30)));
    // Shifting back down refills row 0 with clear cells; the dropped top row is gone, while row 30
    // returns to 31.
    picture.Shift(0, -1);
    EXPECT_EQ(RowsOf(picture), RowsOf(withBottomRow(PictureFromRows(4, {"....", "#..#"}), 31)));
}

TEST(BitImage, ShiftByTheWholeWidthOrHeightClears)
{
    TBitImage picture;
    picture.Invert();
    TBitImage other = picture;
    // Shifting by the full width of 32 columns, or by 32 rows, moves every cell out.
    picture.Shift(picture.Width(), 0);
    other.Shift(0, 32);
    EXPECT_EQ(CountSet(picture), 0);
    EXPECT_EQ(CountSet(other), 0);
}

} // namespace

namespace {

struct StripCase {
    int pictureWidth, stripWidth, first;
    bool fitWidth;
    // Width is the picture width expected after placing the strip, and cut is the number of strip
    // columns that fall outside it.
    int width, cut;
};

class StripPlacementTable : public testing::TestWithParam<StripCase> {};

TEST_P(StripPlacementTable, WidthAndCut)
{
    const StripCase &c = GetParam();
    StripPlacement placement;
    placement.first = c.first;
    placement.fitWidth = c.fitWidth;
    // For 32, 10 and first 30 the strip covers columns 30 to 39; without fitWidth 32 to 39 are cut
    // (8), with it the width grows to 40, and a strip of 11 ending at 40 needs 41 columns, rounded
    // up to 42.
    EXPECT_EQ(WidthWithStrip(c.pictureWidth, c.stripWidth, placement), c.width);
    EXPECT_EQ(ColumnsCut(c.pictureWidth, c.stripWidth, placement), c.cut);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripPlacementTable,
                         testing::Values(
                             //        picture strip first  fit   width  cut
                             StripCase{32, 10, 0, false, 32, 0},      // fits as it is
                             StripCase{32, 10, 30, false, 32, 8},     // runs past the picture
                             StripCase{32, 10, 30, true, 40, 0},      // grows to take it
                             StripCase{32, 11, 30, true, 42, 0},      // rounded up to even
                             StripCase{100, 10, 0, true, 100, 0},     // never shrinks
                             StripCase{32, 50, 4086, true, 4096, 40}, // ends at column 4095
                             StripCase{32, 5, 40, false, 32, 5},      // wholly beyond the picture
                             StripCase{32, 3000, 2147483000, true, 4096, 3000}));

TEST(StripInsert, ReplaceSetsTheAreaAddKeepsWhatIsSet)
{
    const TBitImage strip = PictureFromRows(2, {"#.", ".#"});
    TBitImage picture = PictureFromRows(6, {"######", "......"});
    StripPlacement placement;
    placement.first = 3;
    TBitImage replaced = picture;
    // With the default placement the strip's area is overwritten: row 0 becomes "####.#" and row 1
    // "....#.".
    InsertStrip(replaced, strip, placement);
    // Two rows of 6 cells, each followed by a newline, make the first 14 characters.
    EXPECT_EQ(RowsOf(replaced).substr(0, 14), "####.#\n....#.\n");
    placement.replace = false;
    // With replace off, cells are only added: row 0 stays fully set and row 1 gains column 4.
    InsertStrip(picture, strip, placement);
    EXPECT_EQ(RowsOf(picture).substr(0, 14), "######\n....#.\n");
    // A strip reaching past the last column is cut there.
    placement.first = 5;
    // Only the strip's first column lands at column 5, and its cells are already set or clear
    // there, so nothing changes and the width stays 6.
    InsertStrip(picture, strip, placement);
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(RowsOf(picture).substr(0, 14), "######\n....#.\n");
}

} // namespace
