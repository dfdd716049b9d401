// Tests of the display set-up: the pattern tells every reading apart, and the options it finds make
// any picture come out as drawn on a display that reads that way.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "text/DisplaySetup.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

TEST(DisplaySetup, EveryReadingShowsThePatternDifferently)
{
    for (unsigned flags = 0; flags < 16; ++flags) {
        std::set<std::string> views;
        for (const DisplayReading &reading : AllReadings())
            views.insert(RowsOf(ShownBy(SetupPattern(), OptionsFromFlags(flags), reading)));
        EXPECT_EQ(views.size(), 8u) << "flags " << flags;
    }
    const TBitImage pattern = SetupPattern();
    EXPECT_TRUE(pattern.HasSetCell(0));
    EXPECT_TRUE(pattern.HasSetCell(pattern.Width() - 1));
}

// Whatever the boxes were and however the display reads, the options found from what it showed make
// random pictures come out as drawn; trim stays as it was.
TEST(DisplaySetup, TheFoundOptionsShowPicturesAsDrawn)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    TBitImage picture;
    picture.SetWidth(24);
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            picture.SetPixel(x, y, random() % 3 == 0);
    for (unsigned flags = 0; flags < 16; ++flags)
        for (const DisplayReading &reading : AllReadings()) {
            const DataOptions written = OptionsFromFlags(flags);
            const DataOptions found = OptionsForDisplay(written, ShownBy(SetupPattern(), written, reading));
            const std::string context = "seed " + std::to_string(seed) + " flags " + std::to_string(flags);
            EXPECT_EQ(found.trim, written.trim) << context;
            EXPECT_EQ(found.mirror, reading.mirror) << context;
            EXPECT_EQ(found.mirrorBits, reading.mirrorBits) << context;
            EXPECT_EQ(found.columnOrder, reading.columnOrder) << context;
            EXPECT_EQ(RowsOf(ShownBy(picture, found, reading)), RowsOf(picture)) << context;
        }
}

// At every height the pattern is as high as the pictures and the found options show pictures as
// drawn. Eight rows read mirrored or with mirrored bits alike, so there the readings pair up.
TEST(DisplaySetup, EveryHeightFindsOptionsThatShowPicturesAsDrawn)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    for (int height : {8, 16, 24}) {
        const TBitImage pattern = SetupPattern(height);
        EXPECT_EQ(pattern.Height(), height);
        EXPECT_TRUE(pattern.HasSetCell(0) && pattern.HasSetCell(pattern.Width() - 1)) << height;
        TBitImage picture;
        picture.SetWidth(12);
        picture.SetHeight(height);
        for (int x = 0; x < picture.Width(); ++x)
            for (int y = 0; y < height; ++y)
                picture.SetPixel(x, y, random() % 3 == 0);
        for (unsigned flags = 0; flags < 16; ++flags) {
            const DataOptions written = OptionsFromFlags(flags);
            std::set<std::string> views;
            for (const DisplayReading &reading : AllReadings()) {
                const TBitImage seen = ShownBy(pattern, written, reading);
                views.insert(RowsOf(seen));
                const DataOptions found = OptionsForDisplay(written, seen);
                const std::string context = "seed " + std::to_string(seed) + " height " +
                                            std::to_string(height) + " flags " + std::to_string(flags);
                EXPECT_EQ(found.trim, written.trim) << context;
                EXPECT_EQ(RowsOf(ShownBy(picture, found, reading)), RowsOf(picture)) << context;
            }
            EXPECT_EQ(views.size(), height == 8 ? 4u : 8u) << "height " << height << " flags " << flags;
        }
    }
}

TEST(DisplaySetup, AViewThatNoReadingGivesChangesNothing)
{
    const DataOptions written{true, true, false, true};
    const DataOptions found = OptionsForDisplay(written, PictureFromRows(16, {"#"}));
    EXPECT_EQ(found, written);
}

} // namespace
