// Tests of the text of several frames: golden text written by hand, shared trimming, where the blocks
// stand, and reading it back, by hand and over random documents.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "text/DataParser.h"
#include "text/FramesText.h"
#include "text/FramesTextLines.h"
#include "text/TextSpelling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Puts a picture and a duration together as one frame. Without a duration the frame gets the
// default.
Frame FrameOf(const TBitImage &picture, int duration = Frame::DefaultDuration)
{
    Frame frame;
    frame.picture = picture;
    frame.duration = duration;
    return frame;
}

TEST(FramesText, OneFrameIsTheTextOfOnePicture)
{
    // A picture 10 columns wide with three rows, the middle one empty.
    const TBitImage picture = PictureFromRows(10, {"...#...#..", "", "....#....."});
    // Under all 16 option sets the text of a single frame is exactly the one-picture text, with no
    // label and no duration line.
    for (unsigned flags = 0; flags < 16; ++flags)
        EXPECT_EQ(BuildFramesText({FrameOf(picture, 250)}, OptionsFromFlags(flags)),
                  BuildDataText(picture, OptionsFromFlags(flags)))
            << flags;
}

// Two frames of 2 columns and 1 row. c1 is the Data line of a column whose top cell is set.
TEST(FramesText, BlocksWithLabelsAndTheDurationsAfterThem)
{
    const Frames frames = {FrameOf(PictureFromRows(2, {"#."}), 100),
                           FrameOf(PictureFromRows(2, {".#"}), 250)};
    const std::string c1 = "Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
    // Without options the columns are written right to left. Frame 1 ("#.") therefore gives the
    // empty column first and then c1, while frame 2 (".#") gives c1 and then the empty column. The
    // durations follow their "Dauer:" label, each with a '%'.
    EXPECT_EQ(BuildFramesText(frames, {}), Joined({"Bild1: ' 100 ms", Empty, c1, "Bild2: ' 250 ms", c1, Empty,
                                                   "Dauer: ' Millisekunden je Bild", "Data 100% , 250%"}));
    // Left to right, and with trim the columns empty in every frame are left out: none here.
    EXPECT_EQ(BuildFramesText(frames, {false, true, false, true}),
              Joined({"Bild1: ' 100 ms", c1, Empty, "Bild2: ' 250 ms", Empty, c1,
                      "Dauer: ' Millisekunden je Bild", "Data 100% , 250%"}));
}

TEST(FramesText, TrimKeepsWhatAnyFrameNeeds)
{
    // Column 3 is set only in the first frame, column 7 only in the second: every block holds 3..7.
    Frames frames = {FrameOf(PictureFromRows(10, {"...#......"})),
                     FrameOf(PictureFromRows(10, {".......#.."})), FrameOf(TBitImage())};
    // The third frame is default-built, so its width is set to 10 to match the others. It stays
    // empty.
    frames[2].picture.SetWidth(10);
    // The kept range joins the columns used by all frames: 3 from the first frame and 7 from the
    // second.
    const ColumnRange range = FramesOutputColumns(frames, true);
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 7);
    const std::string text = BuildFramesText(frames, {false, true, false, false});
    // Five kept columns give a block of label plus 5 Data lines, which is 6 lines. Three blocks
    // make 18 lines, and "Dauer:" with its one Data line adds 2. The count works only if the text
    // does not end in a line break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, 3 * 6 + 2); // three blocks, the durations
    // All frames empty: all columns, as for one picture.
    for (Frame &frame : frames)
        frame.picture.Clear();
    // With nothing set anywhere, trimming keeps the full range 0..9 instead of an empty one.
    EXPECT_EQ(FramesOutputColumns(frames, true).first, 0);
    EXPECT_EQ(FramesOutputColumns(frames, true).last, 9);
}

// Splits a text at each "\r\n". The piece after the last break is always kept, so a text that ends
// in "\r\n" would give an empty last line.
std::vector<std::string> LinesOf(const std::string &text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        // When end is npos, end - start is huge and substr clamps it, so the rest of the text is
        // taken.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

// In every format: the label before each block's first line, which holds the block's first
// column, and the lines around the blocks.
TEST(FramesText, TheShapeSaysWhereEveryLineIs)
{
    // Nine frames of 4 columns with cells 0 and 3 set in the top row. Frame 4 is cleared, so one
    // block holds nothing set.
    Frames frames(9, FrameOf(PictureFromRows(4, {"#..#"})));
    frames[4].picture.Clear();
    // Without trim all 4 columns are kept, even for the empty frame.
    const ColumnRange range = FramesOutputColumns(frames, false);
    const std::string setLine = "Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
    for (const TextFormatInfo &format : AllTextFormats()) {
        SCOPED_TRACE(format.commandName);
        OutputFormat output;
        output.format = format.format;
        const FramesTextShape shape = ShapeOf(frames, range, output);
        const std::vector<std::string> lines = LinesOf(BuildFramesText(frames, {}, output));
        // The shape alone must predict the line count of the text built in each format.
        ASSERT_EQ(static_cast<int>(lines.size()), shape.LineCount());
        for (int frame = 0; frame < 9; ++frame) {
            // The label of each frame stands on the line just before its first Data line.
            const std::string &label = lines[static_cast<std::size_t>(shape.FirstDataLineOfFrame(frame) - 1)];
            EXPECT_NE(label.find("Bild" + std::to_string(frame + 1)), std::string::npos) << label;
            const std::string &first = lines[static_cast<std::size_t>(shape.FirstDataLineOfFrame(frame))];
            if (format.format == TextFormat::BasicBinary) {
                // In BASIC binary the first Data line holds column 3, which is set in the top row,
                // except in the cleared frame.
                EXPECT_EQ(first, frame == 4 ? Empty : setLine);
            } else {
                // The top cell is the first byte's highest bit: 0x80, &H80 or 128, or nothing set.
                const bool set =
                    first.find("80") != std::string::npos || first.find("128") != std::string::npos;
                EXPECT_EQ(set, frame != 4) << first;
            }
            // The fourth Data line of a 4-column block still belongs to that frame.
            EXPECT_EQ(shape.FrameOfLine(shape.FirstDataLineOfFrame(frame) + 3), frame);
            // The block's last Data line holds its first column; the line after it (a block's
            // closing "}," or "))," , the next label, the durations) holds none.
            const int last = shape.FirstDataLineOfFrame(frame) + shape.columns - 1;
            EXPECT_EQ(PlaceOfLine(shape, range, last, false).frame, frame);
            EXPECT_EQ(PlaceOfLine(shape, range, last, false).column, 0);
            EXPECT_EQ(PlaceOfLine(shape, range, last + 1, false).frame, -1)
                << lines[static_cast<std::size_t>(last + 1)];
        }
        // The line where a tenth frame would start is past the blocks, and the last header line is
        // before them, so neither belongs to any frame.
        EXPECT_EQ(shape.FrameOfLine(shape.FirstLineOfFrame(9)), -1);
        EXPECT_EQ(shape.FrameOfLine(shape.header - 1), -1);
    }
    // The default OutputFormat is used here, as in the first FramesText test.
    const FramesTextShape basic = ShapeOf(frames, range);
    EXPECT_EQ(basic.footer, 3); // the label, 8 durations and 1
    // One frame: no label, no durations.
    const FramesTextShape one = ShapeOf({frames[0]}, range);
    // One frame of 4 columns: with no label and no durations the text is its 4 Data lines and
    // nothing else.
    EXPECT_EQ(one.LineCount(), 4);
    EXPECT_EQ(one.FirstDataLineOfFrame(0), 0);
}

// Joins lines first..last, both included, with the separator between them and none before the
// first. This is what AppendLines must add after the text it is given.
std::string JoinedLines(const std::vector<std::string> &lines, std::size_t first, std::size_t last,
                        const char *separator)
{
    std::string text;
    for (std::size_t line = first; line <= last; ++line)
        text += (line > first ? separator : "") + lines[line];
    return text;
}

// Every line, and runs of lines across the blocks, made one at a time read as the whole text has
// them: every format, every option set, one frame and several, every height.
TEST(FramesTextLines, EveryLineAsTheWholeTextHasIt)
{
    // Seeded from TestSeed, so a failing run can be repeated.
    std::mt19937 random(TestSeed());
    for (const TextFormatInfo &format : AllTextFormats())
        for (unsigned flags = 0; flags < 16; ++flags)
            for (const int count : {1, 3}) {
                // The height is 8, 16, 24 or 32, drawn once for all frames of this document.
                const int height = 8 * (1 + static_cast<int>(random() % 4));
                Frames frames;
                for (int frame = 0; frame < count; ++frame) {
                    // Widths from 2 to 13 are drawn. Every later frame takes the first frame's
                    // width, because all frames of one text must have as many Data lines.
                    TBitImage picture = PatternPicture("random", 2 + static_cast<int>(random() % 12), random);
                    picture.SetWidth(frames.empty() ? picture.Width() : frames.front().picture.Width());
                    picture.SetHeight(height);
                    frames.push_back(FrameOf(picture, 10 + static_cast<int>(random() % 500)));
                }
                OutputFormat output;
                output.format = format.format;
                // Flash is turned on for the odd option sets, so both forms of the C text are
                // covered.
                output.progmem = flags % 2 == 1;
                const DataOptions options = OptionsFromFlags(flags);
                const std::vector<std::string> lines = LinesOf(BuildFramesText(frames, options, output));
                const FramesTextLines made(frames, options, output);
                const std::string context = std::string(format.commandName) + " flags " +
                                            std::to_string(flags) + " frames " + std::to_string(count);
                // Lines are made one at a time from the frames and compared with the whole text
                // line by line.
                ASSERT_EQ(made.LineCount(), static_cast<int>(lines.size())) << context;
                for (int line = 0; line < made.LineCount(); ++line)
                    ASSERT_EQ(made.Line(line), lines[static_cast<std::size_t>(line)])
                        << context << " line " << line;
                // Twenty runs a..b with 0 ≤ a ≤ b < line count. Each run is appended after a text
                // that is already there, which must stay in place.
                for (int run = 0; run < 20; ++run) {
                    const int a = static_cast<int>(random() % lines.size());
                    const int b =
                        a + static_cast<int>(random() % (lines.size() - static_cast<std::size_t>(a)));
                    std::string text = "vorher:";
                    // The last argument picks the separator: true joins with "\n", false with
                    // "\r\n".
                    made.AppendLines(text, a, b, run % 2 == 1);
                    EXPECT_EQ(text, "vorher:" + JoinedLines(lines, static_cast<std::size_t>(a),
                                                            static_cast<std::size_t>(b),
                                                            run % 2 == 1 ? "\n" : "\r\n"))
                        << context << " lines " << a << ".." << b;
                }
            }
}

// The largest document: the first, the last and random lines, and a run across two blocks, without
// the whole text ever written.
TEST(FramesTextLines, LinesOfTheLargestDocument)
{
    std::mt19937 random(TestSeed());
    Frames frames;
    // Each frame is as wide as a picture may be and has one cell set, at column frame % MaxWidth
    // and row frame % 32. The durations 10 + frame tell the frames apart.
    for (int frame = 0; frame < MostFrames; ++frame) {
        TBitImage picture;
        picture.SetWidth(TBitImage::MaxWidth);
        picture.SetPixel(frame % TBitImage::MaxWidth, frame % 32, 1);
        frames.push_back(FrameOf(picture, 10 + frame));
    }
    OutputFormat output;
    output.format = TextFormat::CArray;
    // One option set drawn at random stands for all 16.
    const DataOptions options = OptionsFromFlags(static_cast<unsigned>(random() % 16));
    const FramesTextLines made(frames, options, output);
    const FramesTextShape &shape = made.Shape();
    // The line count follows from the shape alone: header, the same number of lines for each
    // frame, then footer.
    EXPECT_EQ(made.LineCount(), shape.header + MostFrames * shape.LinesPerFrame() + shape.footer);
    // Each line checked against the text of its own frame alone, where its bytes are.
    const auto expectedData = [&](int frame, int dataLine) {
        std::string line;
        const int column = ColumnOfLine(dataLine, made.Range(), options.columnOrder);
        AppendFormatLines(line, frames[static_cast<std::size_t>(frame)].picture, {column, column}, options,
                          output, MostFrames);
        return line;
    };
    // The C text starts with the stdint include and ends by closing its last array.
    EXPECT_EQ(made.Line(0), "#include <stdint.h>");
    EXPECT_EQ(made.Line(made.LineCount() - 1), "};");
    for (int probe = 0; probe < 200; ++probe) {
        const int frame = static_cast<int>(random() % MostFrames);
        const int dataLine = static_cast<int>(random() % shape.columns);
        EXPECT_EQ(made.Line(shape.FirstDataLineOfFrame(frame) + dataLine), expectedData(frame, dataLine))
            << frame << " " << dataLine;
    }
    // The run ends on the second Data line of frame 500 and starts LinesPerFrame lines earlier, in
    // frame 499's block. It spans LinesPerFrame + 1 lines and crosses frame 500's label.
    const int last = shape.FirstDataLineOfFrame(500) + 1;
    std::string run;
    made.AppendLines(run, last - shape.LinesPerFrame(), last);
    // LinesOf splits at "\r\n", so this count also shows that the default separator is "\r\n".
    EXPECT_EQ(LinesOf(run).size(), static_cast<std::size_t>(shape.LinesPerFrame() + 1));
    EXPECT_EQ(LinesOf(run).back(), expectedData(500, 1));
}

TEST(FramesParser, ReadsLabelledBlocksAndDurations)
{
    // Frame labels are read in any case and may carry a "'" comment; a comment line may come
    // before them. Durations are taken with or without '%'.
    const DataParseResult read = ParseDataText(
        "' Figur\r\nbild1:\r\nData 128,0,0,0\r\nData 0,0,0,0\r\nBILD2: ' zweites\r\nData 0,0,0,1\r\n"
        "Data 0,0,0,0\r\nDauer:\r\nData 30%, 10000\r\n",
        {});
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].duration, 30);
    EXPECT_EQ(read.frames[1].duration, 10000);
    // The last statement is the leftmost column.
    EXPECT_EQ(read.frames[0].picture.GetPixel(1, 0), 1);
    EXPECT_EQ(read.frames[1].picture.GetPixel(1, 31), 1);
    EXPECT_EQ(CountSet(read.frames[0].picture) + CountSet(read.frames[1].picture), 2);
    // Without durations every frame stands 100 ms; other labels are skipped as ever.
    const DataParseResult plain = ParseDataText("Bild1:\nData 1,2,3,4\nFigur:\nBild2:\nData 1,2,3,4", {});
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ(plain.frames.size(), 2u);
    EXPECT_EQ(plain.frames[1].duration, Frame::DefaultDuration);
    // Without frame labels it is one picture, whatever other labels it has.
    const DataParseResult one = ParseDataText("Dauer:\nData 1,2,3,4\nBildchen:\nData 1,2,3,4", {});
    ASSERT_TRUE(one.ok) << one.error;
    ASSERT_EQ(one.frames.size(), 1u);
    EXPECT_EQ(one.frames[0].picture.Width(), 2);
    // One value a line makes frames of 8 rows; the durations are no picture's line.
    const DataParseResult low =
        ParseDataText("Bild1:\nData 1\nBild2:\nData &H80\nDauer:\nData 30%, 40%, 50%", {});
    EXPECT_FALSE(low.ok);
    EXPECT_EQ(low.error, "Zeile 5: 3 Dauern für 2 Bilder; erwartet wird eine je Bild");
    const DataParseResult eight =
        ParseDataText("Bild1:\nData 1\nBild2:\nData &H80\nDauer:\nData 30%, 40%", {});
    ASSERT_TRUE(eight.ok) << eight.error;
    ASSERT_EQ(eight.frames.size(), 2u);
    for (const Frame &frame : eight.frames)
        EXPECT_EQ(frame.picture.Height(), 8);
    // With 8 rows a value of 1 sets the bottom row, 7, and &H80 sets the top row, 0.
    EXPECT_EQ(eight.frames[0].picture.GetPixel(0, 7), 1);
    EXPECT_EQ(eight.frames[1].picture.GetPixel(0, 0), 1);
    EXPECT_EQ(eight.frames[1].duration, 40);
}

TEST(FramesParser, RefusesWhatCannotBeFrames)
{
    // Each case holds a text, the 1-based line the error must name, and a piece of the message. In
    // every refusal the frames list must come back empty.
    const struct {
        const char *name;
        std::string text;
        int line;
        std::string expected;
    } cases[] = {
        {"data before the first frame", "Data 1,2,3,4\nBild1:\nData 1,2,3,4", 1, "vor dem ersten Bild"},
        {"a frame without data", "Bild1:\nBild2:\nData 1,2,3,4", 1, "Bild 1 hat keine Data-Zeile"},
        {"unequal frames", "Bild1:\nData 1,2,3,4\nData 1,2,3,4\nBild2:\nData 1,2,3,4", 4,
         "Bild 2 hat 1 Data-Zeilen, Bild 1 hat 2"},
        {"too few durations", "Bild1:\nData 1,2,3,4\nBild2:\nData 1,2,3,4\nDauer:\nData 100%", 5,
         "1 Dauern für 2 Bilder"},
        {"too short", "Bild1:\nData 1,2,3,4\nDauer:\nData 9%", 4, "Dauer 1: erwartet werden Millisekunden"},
        {"too long", "Bild1:\nData 1,2,3,4\nDauer:\nData 100, 10001", 4, "Dauer 2"},
        {"no number", "Bild1:\nData 1,2,3,4\nDauer:\nData &H10", 4, "Dauer 1"},
        {"code among the durations", "Bild1:\nData 1,2,3,4\nDauer:\nPrint 1", 4, "mit den Dauern"},
        {"a bad statement in a frame", "Bild1:\nData 1,2,3,", 2, "gefunden 3"},
        {"frames of other heights", "Bild1:\nData 1,2\nData 1,2\nBild2:\nData 1", 5,
         "Zeile 5: 1 Wert, die Zeilen davor haben 2; jede Zeile braucht gleich viele"},
    };
    for (const auto &c : cases) {
        const DataParseResult read = ParseDataText(c.text, {});
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.frames.empty()) << c.name;
        EXPECT_EQ(read.errorLine, c.line) << c.name << ": " << read.error;
        EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.name << ": " << read.error;
    }
    // One frame more than MostFrames is refused as a whole.
    std::string many;
    for (int frame = 1; frame <= MostFrames + 1; ++frame)
        many += "Bild" + std::to_string(frame) + ":\nData 0,0,0,0\n";
    const DataParseResult tooMany = ParseDataText(many, {});
    EXPECT_FALSE(tooMany.ok);
    EXPECT_NE(tooMany.error.find("mehr als 1000 Bilder"), std::string::npos) << tooMany.error;
}

// The durations' bounds, 10 and 10000 ms, hold alike in BASIC, C and Python: each text has two frames,
// the second standing the duration given.
TEST(FramesParser, DurationsFromTenToTenThousandMilliseconds)
{
    // Builds a two-frame text in each language, with ms as the second frame's duration.
    const auto basic = [](const std::string &ms) {
        return "Bild1:\nData 0,0,0,0\nBild2:\nData 0,0,0,0\nDauer:\nData 100% , " + ms + "%";
    };
    const auto c = [](const std::string &ms) {
        return "const uint8_t b[2][4] = {\n{0,0,0,0},\n{0,0,0,0},\n};\nconst uint16_t b_dauer_ms[2] = "
               "{100, " +
               ms + "};";
    };
    const auto python = [](const std::string &ms) {
        return "b = [\nbytes((0,0,0,0)),\nbytes((0,0,0,0)),\n]\nb_dauer_ms = [\n100,\n" + ms + ",\n]";
    };
    const struct {
        const char *language;
        std::string (*text)(const std::string &);
        // In BASIC this is the durations' Data line, in C the durations array, and in Python the
        // second duration's line.
        int line; // where a duration out of bounds is named
        std::string refusal;
    } readers[] = {
        {"BASIC", +basic, 6, "Zeile 6: Dauer 2: erwartet werden Millisekunden von 10 bis 10000, etwa 100%"},
        {"C", +c, 5, "Zeile 5: Dauer 2: erwartet werden Millisekunden von 10 bis 10000"},
        {"Python", +python, 7, "Zeile 7: Dauer 2: erwartet werden Millisekunden von 10 bis 10000"},
    };
    for (const auto &reader : readers) {
        // Both bounds are accepted; one past each bound, 9 and 10001, is refused.
        for (const int ms : {10, 10000}) {
            const DataParseResult read = ParseDataText(reader.text(std::to_string(ms)), {});
            ASSERT_TRUE(read.ok) << reader.language << " " << ms << ": " << read.error;
            ASSERT_EQ(read.frames.size(), 2u) << reader.language;
            EXPECT_EQ(read.frames[1].duration, ms) << reader.language;
        }
        for (const int ms : {9, 10001}) {
            const DataParseResult read = ParseDataText(reader.text(std::to_string(ms)), {});
            EXPECT_FALSE(read.ok) << reader.language << " " << ms;
            EXPECT_EQ(read.errorLine, reader.line) << reader.language << " " << ms;
            EXPECT_EQ(read.error, reader.refusal) << reader.language << " " << ms;
        }
    }
}

// Random documents of 1 to 8 frames of every height under every option set in every format: the text
// reads back into the same frames and durations, and with trim into the columns it kept.
TEST(FramesParser, RoundTripOverRandomDocuments)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    const auto below = [&random](int bound) {
        return std::uniform_int_distribution<int>(0, bound - 1)(random);
    };
    for (int trial = 0; trial < 60; ++trial) {
        // Even widths from 2 to 120. The height goes 8, 16, 24, 32 by trial, and each document has
        // 1 to 8 frames.
        const int width = 2 * (1 + below(60));
        const int height = 8 * (1 + trial % 4);
        Frames frames(static_cast<std::size_t>(1 + below(8)));
        for (Frame &frame : frames) {
            frame.picture.SetWidth(width);
            frame.picture.SetHeight(height);
            // Durations are drawn from MinDuration to MaxDuration, both included.
            frame.duration = Frame::MinDuration + below(Frame::MaxDuration - Frame::MinDuration + 1);
            // Each frame gets a density of 0 to 29 percent of set cells.
            const int density = below(30);
            // Empty margins now and then, so that trimming has something to cut.
            const int margin = trial % 3 == 0 ? width / 4 : 0;
            for (int x = margin; x < width - margin; ++x)
                for (int y = 0; y < height; ++y)
                    frame.picture.SetPixel(x, y, below(100) < density);
        }
        for (unsigned flags = 0; flags < 16; ++flags) {
            const DataOptions options = OptionsFromFlags(flags);
            // The kept range depends only on the frames and on trim, so it is worked out once for
            // all formats.
            const ColumnRange kept = FramesOutputColumns(frames, options.trim);
            for (const TextFormatInfo &format : AllTextFormats()) {
                OutputFormat output;
                output.format = format.format;
                // The text is read back with the same options it was written under.
                const DataParseResult back = ParseDataText(BuildFramesText(frames, options, output), options);
                const std::string context = "seed " + std::to_string(seed) + " trial " +
                                            std::to_string(trial) + " flags " + std::to_string(flags) +
                                            " format " + format.commandName;
                ASSERT_TRUE(back.ok) << context << ": " << back.error;
                ASSERT_EQ(back.frames.size(), frames.size()) << context;
                for (std::size_t i = 0; i < frames.size(); ++i) {
                    // The expected picture is the original cut to the kept columns, at the same
                    // height.
                    TBitImage expected;
                    expected.SetWidth(kept.last - kept.first + 1);
                    expected.SetHeight(height);
                    ASSERT_EQ(back.frames[i].picture.Height(), height) << context << " frame " << i;
                    for (int x = kept.first; x <= kept.last; ++x)
                        for (int y = 0; y < TBitImage::MaxHeight; ++y)
                            expected.SetPixel(x - kept.first, y, frames[i].picture.GetPixel(x, y));
                    ASSERT_EQ(RowsOf(back.frames[i].picture), RowsOf(expected)) << context << " frame " << i;
                    // The text of one frame carries no duration, so durations are compared only
                    // for several frames.
                    if (frames.size() > 1) {
                        ASSERT_EQ(back.frames[i].duration, frames[i].duration) << context << " frame " << i;
                    }
                }
            }
        }
    }
}

} // namespace
