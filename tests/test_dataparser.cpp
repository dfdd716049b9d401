// Tests of reading data statements back: the accepted forms, the options undone, the error
// messages, and the round trip text -> picture -> text over random pictures.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "text/DataParser.h"
#include "text/FramesText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Reads with default options unless a case passes its own, so every parametrized case below is
// read as the generator writes by default.
DataParseResult Parse(const std::string &text, DataOptions options = {})
{
    return ParseDataText(text, options);
}

// The column's cells as a 32-character string, '#' for set, top row first.
std::string ColumnArt(const TBitImage &picture, int column)
{
    // Always walks all 32 rows, whatever the picture's height: for the 8-, 16- and 24-row cases
    // the expected strings end in '.' for the rows below the picture, so cells past the height
    // read as unset.
    std::string art;
    for (int y = 0; y < TBitImage::MaxHeight; ++y)
        art += picture.GetPixel(column, y) ? '#' : '.';
    return art;
}

// One accepted input with the single column it must give; height stays 32 unless the case has
// fewer than four values per statement.
struct AcceptedCase {
    const char *name;
    std::string text;
    std::string column0; // the first column's cells, top row first
    int height = TBitImage::MaxHeight;
};

// Lets gtest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const AcceptedCase &c, std::ostream *out) { *out << c.name; }

class AcceptedStatements : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedStatements, GiveTheColumn)
{
    const DataParseResult result = Parse(GetParam().text);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.frames.at(0).picture.Width(), 1);
    EXPECT_EQ(result.frames.at(0).picture.Height(), GetParam().height);
    EXPECT_EQ(ColumnArt(result.frames.at(0).picture, 0), GetParam().column0);
}

// Rows 0, 9, 10, 23 and 31: bytes 0x80, 0x60, 0x01, 0x01.
const std::string Rows0_9_10_23_31 = "#........##............#.......#";

// Worked example for the common expectation: 128 is &B10000000, the first bit of byte 0, so row 0;
// 96 is &B01100000 in byte 1 (rows 8 to 15), so rows 9 and 10; 1 is the last bit of bytes 2 and 3,
// so rows 23 and 31. Binary, hex and decimal, leading zeros, either case, tabs and any line ends
// must all give these same cells.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedStatements,
    testing::Values(
        AcceptedCase{"AsGenerated", "Data  &B10000000 ,  &B01100000 ,  &B00000001 ,  &B00000001",
                     Rows0_9_10_23_31},
        AcceptedCase{"ShortBinaryAndHex", "Data &B10000000,&H60,&b1,&h01", Rows0_9_10_23_31},
        AcceptedCase{"Decimal", "DATA 128, 96, 1, 001", Rows0_9_10_23_31},
        AcceptedCase{"LowerCaseWithTabs", "\tdata\t&hFF ,0,0,0", "########........................"},
        AcceptedCase{"TrailingQuoteComment", "Data 128,96,1,1 ' letter A", Rows0_9_10_23_31},
        AcceptedCase{"TrailingRemComment", "Data 128,96,1,1 rem letter A", Rows0_9_10_23_31},
        AcceptedCase{"QuoteRightAfterValue", "Data 128,96,1,1'x", Rows0_9_10_23_31},
        AcceptedCase{
            "AmongBlankCommentAndLabelLines",
            "\r\n' Zeichen A\r\nREM zweite Zeile\r\nZeichen_A:\r\n  Rem\r\nLabel2: ' mit Kommentar\r\n"
            "Data 128,96,1,1\r\n\r\n",
            Rows0_9_10_23_31},
        AcceptedCase{"ByteOrderMark",
                     "\xEF\xBB\xBF"
                     "Data 128,96,1,1",
                     Rows0_9_10_23_31},
        AcceptedCase{"OldMacLineEnds", "' a\rData 128,96,1,1\r", Rows0_9_10_23_31},
        // Comments and labels are skipped whatever they hold, even what looks like C or Python.
        AcceptedCase{"CommentWithEqualsFirst", "' Pfeil, Breite = 32\r\nData 128,96,1,1", Rows0_9_10_23_31},
        AcceptedCase{"RemWithEqualsFirst", "REM x = 1\r\nData 128,96,1,1", Rows0_9_10_23_31},
        AcceptedCase{"LabelWithEqualsFirst", "Pfeil: ' Breite = 32\nData 128,96,1,1", Rows0_9_10_23_31},
        AcceptedCase{"CommentLikeADefinition", "' bild = bytes((\n\nData 128,96,1,1", Rows0_9_10_23_31},
        AcceptedCase{"CommentWithEqualsAfterValues", "Data 128,96,1,1 ' x=1", Rows0_9_10_23_31},
        // Fewer values make a lower picture: one for every eight rows.
        AcceptedCase{"OneValue", "Data  &B10000001", "#......#........................", 8},
        AcceptedCase{"TwoValuesAndAComment", "Data &H80, 96 ' Pfeil", "#........##.....................", 16},
        AcceptedCase{"ThreeValues", "data 128,96,1 ' Zeilen 0 bis 23", "#........##............#........",
                     24}),
    [](const auto &info) { return std::string(info.param.name); });

// A line of 0 marks an error that belongs to the whole text, not to one line; expected only has to
// occur somewhere in the message.
struct RejectedCase {
    const char *name;
    std::string text;
    int line;
    std::string expected; // a part of the message
};

void PrintTo(const RejectedCase &c, std::ostream *out) { *out << c.name; }

class RejectedText : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedText, NamesTheLineAndWhatWasExpected)
{
    const DataParseResult result = Parse(GetParam().text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorLine, GetParam().line);
    // Line-bound errors must start with the line prefix itself, so a message naming the right line
    // only later in its text still fails.
    if (GetParam().line > 0) {
        EXPECT_EQ(result.error.rfind("Zeile " + std::to_string(GetParam().line) + ": ", 0), 0u)
            << result.error;
    }
    EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// The full wording of the value rule, checked once in NineDigits; the other value cases check only
// the quoted value with its position.
const std::string ValueRule =
    "erwartet wird &B mit 1 bis 8 Binärziffern, &H mit 1 oder 2 Hexziffern oder eine "
    "Dezimalzahl von 0 bis 255";

INSTANTIATE_TEST_SUITE_P(
    Problems, RejectedText,
    testing::Values(
        RejectedCase{"FewerValuesThanBefore", Empty + "\nData 1,2,3", 2,
                     "Zeile 2: 3 Werte, die Zeile davor hat 4; jede Zeile braucht gleich viele"},
        RejectedCase{"MoreValuesThanBefore", "Data 1\r\nData 2 ' zwei\r\nName:\r\nData 1,2", 4,
                     "Zeile 4: 2 Werte, die Zeilen davor haben 1; jede Zeile braucht gleich viele"},
        RejectedCase{"ThreeValuesAndAComma", "Data 1,2,3,", 1, "gefunden 3"},
        RejectedCase{"FiveValues", "Data 1,2,3,4,5", 1, "gefunden mehr"},
        RejectedCase{"NineDigits", "Data &B000000001,0,0,0", 1, "Wert 1 „&B000000001“: " + ValueRule},
        RejectedCase{"BinaryTwo", "Data 0,&B2,0,0", 1, "Wert 2 „&B2“"},
        RejectedCase{"HexTooLong", "Data 0,0,&H100,0", 1, "Wert 3 „&H100“"},
        RejectedCase{"Decimal256", "\n\nData 0,0,0,256", 3, "Wert 4 „256“"},
        RejectedCase{"Negative", "Data -1,0,0,0", 1, "Wert 1 „-1“"},
        RejectedCase{"PrefixWithoutDigits", "Data &B,0,0,0", 1, "Wert 1 „&B“"},
        RejectedCase{"MissingValue", "Data ,1,2,3", 1, "Wert 1 fehlt"},
        RejectedCase{"NoComma", "Data 1 2,3,4", 1, "nach Wert 1 erwartet wird ein Komma"},
        RejectedCase{"CodeAfterValues", "Data 1,2,3,4 Print", 1, "Zeilenende oder ein Kommentar"},
        RejectedCase{"OtherCode", "Data 1,2,3,4\r\nDim A As Byte\r\nData 1,2,3,4", 2,
                     "erwartet wird eine Data-Zeile"},
        RejectedCase{"DataWithoutSpace", "Data1,2,3,4", 1, "erwartet wird eine Data-Zeile"},
        RejectedCase{"Empty", "", 0,
                     "Keine Data-Zeile gefunden: erwartet wird mindestens eine Zeile wie „Data  "
                     "&B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000“"},
        RejectedCase{"OnlyCommentsAndByteOrderMark", "\xEF\xBB\xBF' nur Kommentar\r\n\r\n", 0,
                     "Keine Data-Zeile"}),
    [](const auto &info) { return std::string(info.param.name); });

// Both the shortest (8) and tallest (32) statements are checked, so the limit does not depend on
// how many values each line holds.
TEST(DataParser, AtMost4096Statements)
{
    for (int height : {8, 32}) {
        const std::string line(EmptyColumnLineOf(height));
        std::string text;
        for (int i = 0; i < TBitImage::MaxWidth; ++i)
            text += line + "\r\n";
        const DataParseResult most = Parse(text);
        ASSERT_TRUE(most.ok) << most.error;
        EXPECT_EQ(most.frames.at(0).picture.Width(), 4096);
        EXPECT_EQ(most.frames.at(0).picture.Height(), height);

        const DataParseResult more = Parse("' Kopf\r\n" + text + line);
        EXPECT_FALSE(more.ok);
        EXPECT_EQ(more.errorLine, 4098);
        EXPECT_NE(more.error.find("mehr als 4096 Data-Zeilen; erwartet werden höchstens 4096"),
                  std::string::npos)
            << more.error;
    }
}

// Durations are bounded as the frames are: 1000 of them read, one more is refused on its line, be
// it on the line of the others or on one of its own.
TEST(DataParser, AtMost1000Durations)
{
    std::string thousand = "Bild1:\r\nData 0,0,0,0\r\nBild2:\r\nData 0,0,0,0\r\nDauer:\r\nData 100%";
    for (int i = 1; i < MostFrames; ++i)
        thousand += ", 100%";
    for (const std::string &more : {thousand + ", 100%", thousand + "\r\nData 100%"}) {
        const DataParseResult read = Parse(more);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.errorLine, more == thousand + ", 100%" ? 6 : 7) << read.error;
        EXPECT_NE(read.error.find("mehr als 1000 Dauern"), std::string::npos) << read.error;
    }
    // A thousand frames with their durations, as the text of the largest animation gives them.
    Frames frames(static_cast<std::size_t>(MostFrames));
    // Each frame gets one cell in column 0, on row k mod 32, and its own duration, MaxDuration
    // minus k, so a frame or duration read back in the wrong slot shows up.
    for (int k = 0; k < MostFrames; ++k) {
        frames[static_cast<std::size_t>(k)].picture.SetPixel(0, k % TBitImage::MaxHeight, 1);
        frames[static_cast<std::size_t>(k)].duration = Frame::MaxDuration - k;
    }
    // Built and read with default options, so the round trip covers the generator's own layout for
    // labels and durations.
    const DataParseResult read = Parse(BuildFramesText(frames, {}));
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.frames.size(), frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(RowsOf(read.frames[k].picture), RowsOf(frames[k].picture)) << k;
        EXPECT_EQ(read.frames[k].duration, frames[k].duration) << k;
    }
}

// Every text is what the generator writes for the same picture under the given options, so reading
// it back under those options must give that picture again: only cell (0, 0) set, in two columns.
TEST(DataParser, EachOptionIsUndone)
{
    // Cell (0, 0) of a two-column picture, written out by hand under each option (see the
    // generator's own examples), in pictures of 32, 8 and 16 rows.
    const std::string topLeft = "Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";
    const std::string empty8 = "Data  &B00000000";
    const std::string empty16 = "Data  &B00000000 ,  &B00000000";
    // Field order of DataOptions is mirror, trim, mirror bits, column order: {false, false, true,
    // false} is mirror bits alone.
    struct {
        DataOptions options;
        std::string text;
        int height = TBitImage::MaxHeight;
    } cases[] = {
        {{}, Empty + "\r\n" + topLeft},
        {{false, false, true, false},
         Empty + "\r\nData  &B00000001 ,  &B00000000 ,  &B00000000 ,  &B00000000"},
        {{true, false, false, false},
         Empty + "\r\nData  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001"},
        {{true, false, true, false},
         Empty + "\r\nData  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B10000000"},
        {{false, false, false, true}, topLeft + "\r\n" + Empty},
        {{false, true, false, true}, topLeft + "\r\n" + Empty},
        // Under mirror the rows are read from the picture's own bottom row up.
        {{}, empty8 + "\r\nData  &B10000000", 8},
        {{true, false, false, false}, empty8 + "\r\nData  &B00000001", 8},
        {{true, false, true, true}, "Data  &B10000000\r\n" + empty8, 8},
        {{false, false, true, false}, empty16 + "\r\nData  &B00000001 ,  &B00000000", 16},
        {{true, false, false, false}, empty16 + "\r\nData  &B00000000 ,  &B00000001", 16},
        {{true, true, true, true}, "Data  &B00000000 ,  &B10000000\r\n" + empty16, 16},
    };
    for (const auto &c : cases) {
        const DataParseResult result = ParseDataText(c.text, c.options);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.frames.at(0).picture.Height(), c.height) << c.text;
        // PictureFromRows(2, {"#."}, height) is the two-column picture whose top row is "#." and
        // whose other rows are empty, at the case's height.
        EXPECT_EQ(RowsOf(result.frames.at(0).picture), RowsOf(PictureFromRows(2, {"#."}, c.height)))
            << c.text;
    }
}

// Without column order the first statement is the rightmost column: 1 (&B00000001) sets row 7 of
// column 2, 2 sets row 6 of column 1, 4 sets row 5 of column 0.
TEST(DataParser, OneColumnPerStatement)
{
    const DataParseResult result = Parse("Data 1,0,0,0\nData 2,0,0,0\nData 4,0,0,0");
    ASSERT_TRUE(result.ok);
    // The first statement is the rightmost column.
    EXPECT_EQ(result.frames.at(0).picture.Width(), 3);
    // RowsOf writes four characters per row here, three cells and a newline, so the first 32
    // characters are rows 0 to 7.
    EXPECT_EQ(RowsOf(result.frames.at(0).picture).substr(0, 8 * 4),
              "...\n...\n...\n...\n...\n#..\n.#.\n..#\n");
    // Three set cells in all proves rows 8 to 31 and the other columns stay empty.
    EXPECT_EQ(CountSet(result.frames.at(0).picture), 3);
}

// Random pictures of even width and every height under every option set: the text parses back into a
// picture whose text is the same, and without trim into the very same picture.
TEST(DataParser, RoundTripOverRandomPictures)
{
    // The seed goes into every failure message, so a failing random picture can be rebuilt.
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    for (int trial = 0; trial < 200; ++trial) {
        TBitImage picture;
        // Widths run from 2 to 1000; heights cycle through 8, 16, 24 and 32 rows over the trials.
        picture.SetWidth(2 * std::uniform_int_distribution<int>(1, 500)(random));
        picture.SetHeight(8 * (1 + trial % 4));
        const int density = std::uniform_int_distribution<int>(0, 100)(random);
        // Empty margins now and then, so that trimming has something to cut.
        const int margin = trial % 3 == 0 ? picture.Width() / 4 : 0;
        for (int x = margin; x < picture.Width() - margin; ++x)
            for (int y = 0; y < picture.Height(); ++y)
                picture.SetPixel(x, y, std::uniform_int_distribution<int>(0, 99)(random) < density);
        // The 16 flag values cover every combination of the four options.
        for (int flags = 0; flags < 16; ++flags) {
            const DataOptions options = OptionsFromFlags(static_cast<unsigned>(flags));
            const std::string text = BuildDataText(picture, options);
            const DataParseResult back = ParseDataText(text, options);
            ASSERT_TRUE(back.ok) << "seed " << seed << ": " << back.error;
            ASSERT_EQ(back.frames.at(0).picture.Height(), picture.Height());
            // The text is compared rather than the picture because under trim the empty outer
            // columns are not written, so the picture read back can be narrower than the one
            // built.
            ASSERT_EQ(BuildDataText(back.frames.at(0).picture, options), text)
                << "seed " << seed << " flags " << flags;
            if (!options.trim) {
                ASSERT_EQ(RowsOf(back.frames.at(0).picture), RowsOf(picture))
                    << "seed " << seed << " flags " << flags;
            }
        }
    }
}

} // namespace
