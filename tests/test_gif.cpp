// Tests of GIF reading and writing: GIFs made by another program (frames drawn over each other,
// sub-rectangles, transparency, interlacing) against the pictures they show, the round trip of frames
// and durations, and what is refused.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "formats/GifFile.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace {

std::vector<std::uint8_t> Fixture(const std::string &name)
{
    std::ifstream file(std::string(ZARNIT_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

GifReadResult Read(const std::vector<std::uint8_t> &bytes) { return ReadGif(bytes.data(), bytes.size()); }

GifReadResult Read(const std::string &bytes)
{
    return ReadGif(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

// The dot moves right and down over three frames; the bottom row is set in all of them. The GIFs
// are 8 pixels high, and so are their pictures.
TBitImage Dots(std::initializer_list<std::pair<int, int>> dots)
{
    TBitImage picture;
    picture.SetWidth(12);
    picture.SetHeight(8);
    for (int x = 0; x < 12; ++x)
        picture.SetPixel(x, 7, 1);
    for (auto [x, y] : dots)
        picture.SetPixel(x, y, 1);
    return picture;
}

TEST(GifFile, FramesOfGifsMadeElsewhere)
{
    const struct {
        const char *file;
        std::vector<TBitImage> pictures;
        std::vector<int> durations;
    } cases[] = {
        // Later frames only the 5 x 3 rectangle that changed.
        {"punkt-optimiert.gif", {Dots({{1, 1}}), Dots({{5, 3}}), Dots({{9, 5}})}, {200, 500, 1000}},
        // Whole frames, each taken away again before the next.
        {"punkt-durchsichtig.gif", {Dots({{1, 1}}), Dots({{5, 3}}), Dots({{9, 5}})}, {300, 400, 400}},
        // Transparent everywhere but the new dot: each frame shows the ones before through it.
        {"punkt-ueberlagert.gif",
         {Dots({{1, 1}}), Dots({{1, 1}, {5, 3}}), Dots({{1, 1}, {5, 3}, {9, 5}})},
         {100, 100, 100}},
    };
    for (const auto &c : cases) {
        const GifReadResult read = Read(Fixture(c.file));
        ASSERT_EQ(read.error, "") << c.file;
        EXPECT_EQ(read.width, 12);
        EXPECT_EQ(read.height, 8);
        EXPECT_FALSE(read.moreFrames);
        ASSERT_EQ(read.frames.size(), c.pictures.size()) << c.file;
        for (std::size_t i = 0; i < read.frames.size(); ++i) {
            EXPECT_EQ(RowsOf(read.frames[i].picture), RowsOf(c.pictures[i])) << c.file << " frame " << i;
            EXPECT_EQ(read.frames[i].duration, c.durations[i]) << c.file << " frame " << i;
        }
    }
}

TEST(GifFile, InterlacedRowsLandWhereTheyBelong)
{
    // The same pattern as a plain PBM: 14 x 20 pixels, set where (7x + 3y) mod 5 is 0.
    const GifReadResult read = Read(Fixture("muster-zeilensprung.gif"));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.frames.size(), 1u);
    const TBitImage &picture = read.frames[0].picture;
    EXPECT_EQ(picture.Width(), 14);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 14; ++x)
            ASSERT_EQ(picture.GetPixel(x, y), y < 20 && (x * 7 + y * 3) % 5 == 0 ? 1 : 0) << x << "," << y;
}

TEST(GifFile, WrittenFramesReadBackWithTheirDurations)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    // Frames of the same width filled by the rule (x, y -> set) given for each.
    const auto framesOf = [&random](int width, std::initializer_list<std::function<bool(int, int)>> rules) {
        Frames frames;
        for (const auto &rule : rules) {
            Frame frame;
            frame.picture.SetWidth(width);
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < 32; ++y)
                    frame.picture.SetPixel(x, y, rule(x, y));
            frame.duration = 10 * (1 + static_cast<int>(random() % 1000));
            frames.push_back(std::move(frame));
        }
        return frames;
    };
    const auto randomCells = [&random](int, int) { return random() % 3 == 0; };
    const auto all = [](int, int) { return true; };
    const auto none = [](int, int) { return false; };
    const auto one = [](int x, int y) { return x == 1 && y == 30; };
    for (int width : {2, 36, 1000}) {
        // Flash frames all set and empty ones among the others, and animations of nothing else.
        for (const Frames &frames :
             {framesOf(width, {randomCells, all, none, one, randomCells}), framesOf(width, {all, all}),
              framesOf(width, {none, none}), framesOf(width, {all}), framesOf(width, {one, all})}) {
            const std::string bytes = GifBytes(frames);
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
            EXPECT_NE(bytes.find("NETSCAPE2.0"), std::string::npos); // loops
            const GifReadResult read = Read(bytes);
            ASSERT_EQ(read.error, "") << "seed " << seed;
            EXPECT_EQ(read.height, 32);
            EXPECT_TRUE(read.onlyBlackAndWhite);
            ASSERT_EQ(read.frames.size(), frames.size());
            for (std::size_t i = 0; i < frames.size(); ++i) {
                ASSERT_EQ(RowsOf(read.frames[i].picture), RowsOf(frames[i].picture))
                    << "seed " << seed << " width " << width << " frame " << i << " of " << frames.size();
                ASSERT_EQ(read.frames[i].duration, frames[i].duration) << "seed " << seed;
            }
        }
    }
}

TEST(GifFile, OneBackgroundForEveryFrame)
{
    // Made elsewhere: a dot, a frame all in black, another dot.
    GifReadResult read = Read(Fixture("blitz.gif"));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(RowsOf(read.frames[0].picture), RowsOf(Dots({{1, 1}})));
    EXPECT_EQ(CountSet(read.frames[1].picture), 12 * 8);
    EXPECT_EQ(RowsOf(read.frames[2].picture), RowsOf(Dots({{9, 5}})));
    EXPECT_EQ(read.frames[1].duration, 50);
    // A single picture all in black, its palette black and white.
    read = Read(Fixture("voll.gif"));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(read.frames[0].picture.Width(), 6);
    EXPECT_EQ(RowsOf(read.frames[0].picture).substr(0, 7 * 5), "######\n######\n######\n######\n......\n");
    EXPECT_EQ(CountSet(read.frames[0].picture), 24);
    EXPECT_TRUE(read.onlyBlackAndWhite);
    // Frame 2 has no white, but frame 1 and 3 do: white is the background of every frame, so its
    // grey is drawn, as its black dot is.
    read = Read(Fixture("grau-folge.gif"));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(RowsOf(read.frames[0].picture).substr(0, 10), "#...\n....\n");
    EXPECT_EQ(RowsOf(read.frames[1].picture).substr(0, 10), "####\n####\n");
    EXPECT_EQ(CountSet(read.frames[2].picture), 0);
    EXPECT_FALSE(read.onlyBlackAndWhite);
    // Grey is told as a colour other than black and white; it is the background here.
    read = Read(Fixture("grau.gif"));
    ASSERT_EQ(read.error, "");
    EXPECT_FALSE(read.onlyBlackAndWhite);
    EXPECT_EQ(RowsOf(read.frames[0].picture).substr(0, 10), "#...\n....\n");
}

TEST(GifFile, DurationsAreKeptInHundredthsOfASecond)
{
    Frames frames(3);
    for (Frame &frame : frames)
        frame.picture.SetPixel(0, 0, 1);
    frames[0].duration = 10;
    frames[1].duration = 104; // the GIF keeps 10 hundredths
    frames[2].duration = 10000;
    const GifReadResult read = Read(GifBytes(frames));
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(read.frames[0].duration, 10);
    EXPECT_EQ(read.frames[1].duration, 100);
    EXPECT_EQ(read.frames[2].duration, 10000);
}

TEST(GifFile, AtMostAThousandFrames)
{
    Frames frames(MostFrames + 1);
    frames.back().picture.SetPixel(0, 0, 1);
    const GifReadResult read = Read(GifBytes(frames));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.frames.size(), static_cast<std::size_t>(MostFrames));
    EXPECT_TRUE(read.moreFrames);
}

int AppendTo(GifFileType *gif, const GifByteType *bytes, int count)
{
    static_cast<std::string *>(gif->UserData)
        ->append(reinterpret_cast<const char *>(bytes), std::size_t(count));
    return count;
}

// A screen of width x height pixels and one frame of its top-left drawn x drawn pixels (all of it
// unless told), black where (x + y) is a multiple of 3, with a delay of 0.
std::string StripedGif(int width, int height, int drawn = 0)
{
    const int drawnWidth = drawn ? drawn : width, drawnHeight = drawn ? drawn : height;
    std::string bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, AppendTo, &error);
    const GifColorType colours[] = {{255, 255, 255}, {0, 0, 0}};
    ColorMapObject *map = GifMakeMapObject(2, colours);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 1, 0, map), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, drawnWidth, drawnHeight, false, nullptr), GIF_OK);
    std::vector<GifPixelType> line(static_cast<std::size_t>(drawnWidth));
    for (int y = 0; y < drawnHeight; ++y) {
        for (int x = 0; x < drawnWidth; ++x)
            line[static_cast<std::size_t>(x)] = (x + y) % 3 == 0;
        EXPECT_EQ(EGifPutLine(gif, line.data(), drawnWidth), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);
    return bytes;
}

TEST(GifFile, TheCellsTakeTheTopRowsAskedFor)
{
    const struct {
        int screenRows, rows, kept, height;
    } cases[] = {{40, 8, 8, 8}, {40, 24, 24, 24}, {20, 16, 16, 16}, {20, 32, 20, 24}, {5, 32, 5, 8}};
    for (const auto &c : cases) {
        const std::string bytes = StripedGif(10, c.screenRows);
        const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
        const std::string context =
            std::to_string(c.screenRows) + " rows, " + std::to_string(c.rows) + " asked";
        int handed = 0;
        DecodeGif(
            data, bytes.size(), GifArea::Cells,
            [&](const ColourValues &screen, int) {
                ++handed;
                EXPECT_EQ(screen.height, c.kept) << context;
            },
            c.rows);
        EXPECT_EQ(handed, 1) << context;
        std::vector<PackedFrame> frames;
        EXPECT_EQ(
            ReadGif(
                data, bytes.size(), [&](PackedFrame &&frame) { frames.push_back(std::move(frame)); }, c.rows)
                .height,
            c.screenRows);
        ASSERT_EQ(frames.size(), 1u) << context;
        EXPECT_EQ(frames[0].columns.Height(), c.height) << context;
        const TBitImage picture = frames[0].Unpacked().picture;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < TBitImage::MaxHeight; ++y)
                ASSERT_EQ(picture.GetPixel(x, y), y < c.kept && (x + y) % 3 == 0)
                    << context << ": " << x << "," << y;
    }
}

TEST(GifFile, ScreensAreHandedOverWholeOrAsTheCellsTakeThem)
{
    const std::string bytes = StripedGif(4099, 40);
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    for (GifArea area : {GifArea::WholeScreen, GifArea::Cells}) {
        const bool whole = area == GifArea::WholeScreen;
        int frames = 0;
        const GifReadResult read =
            DecodeGif(data, bytes.size(), area, [&](const ColourValues &screen, int duration) {
                ++frames;
                EXPECT_EQ(screen.width, whole ? 4099 : 4096);
                EXPECT_EQ(screen.height, whole ? 40 : 32);
                EXPECT_EQ(duration, Frame::DefaultDuration);
                for (int y = 0; y < screen.height; ++y)
                    for (int x = 0; x < screen.width; ++x)
                        ASSERT_EQ(screen.data[std::size_t(y) * screen.stride + std::size_t(x)],
                                  (x + y) % 3 == 0 ? BlackValue : WhiteValue)
                            << x << "," << y;
            });
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(read.width, 4099);
        EXPECT_EQ(read.height, 40);
        EXPECT_TRUE(read.frames.empty());
    }
    // A screen too large to be kept whole is refused before anything is decoded; its cells are not.
    const std::string huge = StripedGif(16384, 4097, 1);
    const auto *hugeData = reinterpret_cast<const std::uint8_t *>(huge.data());
    const auto none = [](const ColourValues &, int) { FAIL() << "a frame was handed over"; };
    EXPECT_EQ(DecodeGif(hugeData, huge.size(), GifArea::WholeScreen, none).error,
              "GIF zu groß: sein Bild hat mehr als 67108864 Pixel");
    EXPECT_EQ(Read(huge).error, "");
}

// The reader tells after each frame how much of the file it read, and stops at once when told.
TEST(GifFile, ReadingTellsHowFarAndStopsWhenTold)
{
    Frames frames(10);
    for (int frame = 0; frame < 10; ++frame)
        frames[static_cast<std::size_t>(frame)].picture.SetPixel(frame, frame, 1);
    const std::string bytes = GifBytes(frames);
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    std::vector<double> told;
    const GifReadResult whole = ReadGif(data, bytes.size(), [&told](double read) {
        told.push_back(read);
        return true;
    });
    EXPECT_TRUE(whole.error.empty());
    ASSERT_EQ(told.size(), 10u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(told.front(), 0.0);
    EXPECT_LE(told.back(), 1.0);
    int calls = 0;
    const GifReadResult stopped = ReadGif(data, bytes.size(), [&calls](double) { return ++calls < 3; });
    EXPECT_EQ(stopped.error, GifReadingStopped);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(stopped.frames.empty());
}

TEST(GifFile, WhatIsNoReadableGifIsRefused)
{
    const std::vector<std::uint8_t> good = Fixture("punkt-optimiert.gif");
    const struct {
        const char *name;
        std::vector<std::uint8_t> bytes;
        std::string expected;
    } cases[] = {
        {"empty", {}, "kein GIF-Bild"},
        {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "kein GIF-Bild"},
        {"only the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 13), "GIF"},
        {"cut in the first frame", std::vector<std::uint8_t>(good.begin(), good.begin() + 40), "GIF"},
    };
    for (const auto &c : cases) {
        const GifReadResult read = Read(c.bytes);
        EXPECT_TRUE(read.frames.empty()) << c.name;
        EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.name << ": \"" << read.error << "\"";
    }
    EXPECT_TRUE(IsGif(good.data(), good.size()));
    EXPECT_FALSE(IsGif(good.data(), 5));
}

} // namespace
