// Tests of the image rules both programs share: the width a picture takes, transparency over white,
// the notice for what is cut off, and the 1-bit rows of the files.
#include "PictureFixture.h"
#include "formats/BlackWhiteRows.h"
#include "image/ImageRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageRules, WidthIsRoundedUpToEvenAndCutAtAThousand)
{
    const struct {
        long long columns;
        int width;
    } cases[] = {{0, 2},      {1, 2},       {2, 2},       {3, 4},       {9, 10},           {998, 998},
                 {999, 1000}, {1000, 1000}, {1001, 1000}, {1200, 1000}, {1LL << 40, 1000}, {-5, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(PictureWidthFor(c.columns), c.width) << c.columns;
}

TEST(ImageRules, TransparencyIsLaidOverWhite)
{
    EXPECT_EQ(OverWhite(0, 255), 0); // opaque: the colour itself
    EXPECT_EQ(OverWhite(200, 255), 200);
    EXPECT_EQ(OverWhite(0, 0), 255);   // transparent: the white under it
    EXPECT_EQ(OverWhite(0, 128), 127); // half: halfway, rounded to the nearest
    EXPECT_EQ(OverWhite(0, 127), 128);
    EXPECT_EQ(OverWhite(255, 77), 255); // white stays white at any opacity
}

TEST(ImageRules, TheNoticeSaysWhatIsCutOff)
{
    EXPECT_EQ(CutNotice(1000, 32), "");
    EXPECT_EQ(CutNotice(3, 1), "");
    EXPECT_EQ(CutNotice(1200, 32), "Übernommen: nur die linken 1000 von 1200 Spalten.");
    EXPECT_EQ(CutNotice(10, 40), "Übernommen: nur die oberen 32 von 40 Zeilen.");
    EXPECT_EQ(CutNotice(1001, 33),
              "Übernommen: nur die linken 1000 von 1001 Spalten, nur die oberen 32 von 33 Zeilen.");
}

TEST(BlackWhiteRows, LeftmostPixelInTheHighBitRowsPaddedToWholeBytes)
{
    const TBitImage picture = PictureFromRows(10, {"#........#", ".#.......", "", "........#."});
    EXPECT_EQ(BlackWhiteRowBytes(10), 2u);
    const std::vector<std::uint8_t> set = BlackWhiteRows(picture, true);
    ASSERT_EQ(set.size(), 2u * 32);
    EXPECT_EQ(set[0], 0x80);
    EXPECT_EQ(set[1], 0x40); // column 9: the second bit of the second byte
    EXPECT_EQ(set[2], 0x40);
    EXPECT_EQ(set[3], 0x00);
    EXPECT_EQ(set[6], 0x00);
    EXPECT_EQ(set[7], 0x80); // column 8
    // The other way round, clear cells are the ones; the padding bits stay 0 either way.
    const std::vector<std::uint8_t> clear = BlackWhiteRows(picture, false);
    EXPECT_EQ(clear[0], 0x7F);
    EXPECT_EQ(clear[1], 0x80);
    EXPECT_EQ(clear[4], 0xFF);
    EXPECT_EQ(clear[5], 0xC0);
}

} // namespace
