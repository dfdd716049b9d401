// Tests of the image rules both programs share: the width a picture takes, transparency over white,
// the notice for what is cut off, and the 1-bit rows of the files.
#include "PictureFixture.h"
#include "formats/BlackWhiteRows.h"
#include "image/ImageRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageRules, WidthIsRoundedUpToEvenAndCutAt4096)
{
    const struct {
        long long columns;
        int width;
    } cases[] = {{0, 2},       {1, 2},       {2, 2},       {3, 4},       {9, 10},      {1001, 1002},
                 {4094, 4094}, {4095, 4096}, {4096, 4096}, {4097, 4096}, {5000, 4096}, {1LL << 40, 4096},
                 {-5, 2}};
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
    EXPECT_EQ(CutNotice(4096, 32), "");
    EXPECT_EQ(CutNotice(3, 1), "");
    EXPECT_EQ(CutNotice(5000, 32), "Übernommen: nur die linken 4096 von 5000 Spalten.");
    EXPECT_EQ(CutNotice(10, 40), "Übernommen: nur die oberen 32 von 40 Zeilen.");
    EXPECT_EQ(CutNotice(4097, 33),
              "Übernommen: nur die linken 4096 von 4097 Spalten, nur die oberen 32 von 33 Zeilen.");
    // For a lower picture, the rows beyond its own are cut.
    EXPECT_EQ(CutNotice(10, 8, false, 8), "");
    EXPECT_EQ(CutNotice(10, 20, false, 8), "Übernommen: nur die oberen 8 von 20 Zeilen.");
    EXPECT_EQ(CutNotice(10, 20, false, 24), "");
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
