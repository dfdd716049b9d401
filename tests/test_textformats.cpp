// Tests of the text formats: golden text written by hand for a small picture under several option
// sets, the array name's rule, and C and Python texts read back, also after a hand's edits.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "text/DataParser.h"
#include "text/FramesText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Column 0: the top cell. Column 1: rows 8 and 31, as far as the picture is high.
TBitImage Sample(int height = TBitImage::MaxHeight)
{
    TBitImage picture;
    picture.SetWidth(2);
    picture.SetHeight(height);
    picture.SetPixel(0, 0, 1);
    picture.SetPixel(1, 8, 1);
    picture.SetPixel(1, 31, 1);
    return picture;
}

// One frame at the default duration, the list that BuildFramesText takes.
Frames OneFrame(const TBitImage &picture) { return {Frame{picture, Frame::DefaultDuration}}; }

// The golden texts show the default name as "bild". progmem adds the pgmspace header and PROGMEM
// to the C text.
OutputFormat OutputOf(TextFormat format, const std::string &name = OutputFormat::DefaultName,
                      bool progmem = false)
{
    OutputFormat output;
    output.format = format;
    output.name = name;
    output.progmem = progmem;
    return output;
}

// One expected text: the flags passed to OptionsFromFlags, the lines that Joined turns into the
// whole text, and the picture height, 32 unless a case gives one.
struct GoldenCase {
    const char *what;
    OutputFormat output;
    unsigned flags;
    std::vector<std::string> lines;
    int height = TBitImage::MaxHeight;
};

// Traced under the default options. The first line is column 1. Rows 0 to 7 are empty (0x00). Row
// 8 is the top of its group, so it is the highest bit (0x80). Rows 16 to 23 are empty. Row 31 is
// the bottom of its group, so it is the lowest bit (0x01). The second line is column 0, with row 0
// as 0x80. The cases show flag 1 turning rows bottom-up, flag 4 the bit order and flag 8 the
// column order; 13 is all three.
TEST(TextFormats, GoldenTextOfOnePicture)
{
    // Default: the right column first, rows top-down, highest bit first. Flags 13 (mirror, mirror
    // bits, column order): the left column first, rows bottom-up, lowest bit first.
    const GoldenCase cases[] = {
        {"binary",
         OutputOf(TextFormat::BasicBinary),
         0,
         {"Data  &B00000000 ,  &B10000000 ,  &B00000000 ,  &B00000001",
          "Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000"}},
        {"hex",
         OutputOf(TextFormat::BasicHex),
         0,
         {"Data  &H00 ,  &H80 ,  &H00 ,  &H01", "Data  &H80 ,  &H00 ,  &H00 ,  &H00"}},
        {"hex, mirrored",
         OutputOf(TextFormat::BasicHex),
         13,
         {"Data  &H00 ,  &H00 ,  &H00 ,  &H80", "Data  &H01 ,  &H00 ,  &H80 ,  &H00"}},
        {"decimal",
         OutputOf(TextFormat::BasicDecimal),
         0,
         {"Data  0 ,  128 ,  0 ,  1", "Data  128 ,  0 ,  0 ,  0"}},
        {"decimal, mirrored",
         OutputOf(TextFormat::BasicDecimal),
         1,
         {"Data  128 ,  0 ,  1 ,  0", "Data  0 ,  0 ,  0 ,  1"}},
        {"C",
         OutputOf(TextFormat::CArray),
         0,
         {"#include <stdint.h>", "", "const uint8_t bild[] = {", "    0x00, 0x80, 0x00, 0x01,",
          "    0x80, 0x00, 0x00, 0x00,", "};"}},
        {"C, named, in flash, mirrored",
         OutputOf(TextFormat::CArray, "zeichen", true),
         13,
         {"#include <stdint.h>", "#include <avr/pgmspace.h>", "", "const uint8_t zeichen[] PROGMEM = {",
          "    0x00, 0x00, 0x00, 0x80,", "    0x01, 0x00, 0x80, 0x00,", "};"}},
        {"Python",
         OutputOf(TextFormat::Python),
         0,
         {"bild = bytes((", "    0x00, 0x80, 0x00, 0x01,", "    0x80, 0x00, 0x00, 0x00,", "))"}},
        {"Python, bits mirrored",
         OutputOf(TextFormat::Python, "logo"),
         4,
         {"logo = bytes((", "    0x00, 0x01, 0x00, 0x80,", "    0x01, 0x00, 0x00, 0x00,", "))"}},
        // Lower pictures: a value for every eight rows; under mirror the rows are read from the
        // picture's own bottom row up.
        {"binary, 8 rows", OutputOf(TextFormat::BasicBinary), 0, {"Data  &B00000000", "Data  &B10000000"}, 8},
        {"binary, 16 rows, mirrored",
         OutputOf(TextFormat::BasicBinary),
         1,
         {"Data  &B00000001 ,  &B00000000", "Data  &B00000000 ,  &B00000001"},
         16},
        {"hex, 16 rows, mirrored",
         OutputOf(TextFormat::BasicHex),
         13,
         {"Data  &H00 ,  &H80", "Data  &H80 ,  &H00"},
         16},
        {"decimal, 8 rows, mirrored", OutputOf(TextFormat::BasicDecimal), 1, {"Data  0", "Data  1"}, 8},
        {"decimal, 24 rows",
         OutputOf(TextFormat::BasicDecimal),
         0,
         {"Data  0 ,  128 ,  0", "Data  128 ,  0 ,  0"},
         24},
        {"C, 16 rows",
         OutputOf(TextFormat::CArray),
         0,
         {"#include <stdint.h>", "", "const uint8_t bild[] = {", "    0x00, 0x80,", "    0x80, 0x00,", "};"},
         16},
        {"C, 8 rows, in flash, left to right",
         OutputOf(TextFormat::CArray, "z", true),
         8,
         {"#include <stdint.h>", "#include <avr/pgmspace.h>", "", "const uint8_t z[] PROGMEM = {",
          "    0x80,", "    0x00,", "};"},
         8},
        {"Python, 8 rows, bits mirrored",
         OutputOf(TextFormat::Python),
         4,
         {"bild = bytes((", "    0x00,", "    0x01,", "))"},
         8},
        {"Python, 16 rows, mirrored",
         OutputOf(TextFormat::Python),
         1,
         {"bild = bytes((", "    0x01, 0x00,", "    0x00, 0x01,", "))"},
         16},
    };
    // Each case is checked both ways. The writer must produce the hand-written lines, and the
    // reader must turn those same lines, under the same options, back into Sample at that height.
    for (const GoldenCase &golden : cases) {
        const std::string text =
            BuildFramesText(OneFrame(Sample(golden.height)), OptionsFromFlags(golden.flags), golden.output);
        EXPECT_EQ(text, Joined(golden.lines)) << golden.what;
        // And the hand-written text reads back into the picture.
        const DataParseResult read = ParseDataText(Joined(golden.lines), OptionsFromFlags(golden.flags));
        ASSERT_TRUE(read.ok) << golden.what << ": " << read.error;
        // The height comes from the text alone: eight rows for each value a column has, so two
        // values per line give 16 rows.
        EXPECT_EQ(read.frames.at(0).picture.Height(), golden.height) << golden.what;
        EXPECT_EQ(RowsOf(read.frames.at(0).picture), RowsOf(Sample(golden.height))) << golden.what;
    }
}

TEST(TextFormats, GoldenTextOfTwoFrames)
{
    // Width 2 with no cell set, so the second frame writes only zero bytes.
    TBitImage empty;
    empty.SetWidth(2);
    const Frames frames = {Frame{Sample(), 100}, Frame{empty, 250}};
    const std::string zero = "0x00, 0x00, 0x00, 0x00,";
    // With more than one frame, the C text becomes a two-dimensional array, frames by bytes per
    // frame (2 columns × 4 bytes = 8). Each frame carries a comment with its number and duration.
    // A uint16_t array follows, named after the picture array plus "_dauer_ms".
    EXPECT_EQ(BuildFramesText(frames, {}, OutputOf(TextFormat::CArray)),
              Joined({"#include <stdint.h>", "", "const uint8_t bild[2][8] = {", "    { // Bild1, 100 ms",
                      "        0x00, 0x80, 0x00, 0x01,", "        0x80, 0x00, 0x00, 0x00,", "    },",
                      "    { // Bild2, 250 ms", "        " + zero, "        " + zero, "    },", "};", "",
                      "const uint16_t bild_dauer_ms[2] = {", "    100, 250,", "};"}));
    // Python gives a list of bytes objects, each with its number and duration in a comment,
    // followed by a list of durations.
    EXPECT_EQ(BuildFramesText(frames, {}, OutputOf(TextFormat::Python)),
              Joined({"bild = [", "    bytes((  # Bild1, 100 ms", "        0x00, 0x80, 0x00, 0x01,",
                      "        0x80, 0x00, 0x00, 0x00,", "    )),", "    bytes((  # Bild2, 250 ms",
                      "        " + zero, "        " + zero, "    )),", "]", "bild_dauer_ms = [",
                      "    100, 250,", "]"}));
    // At 16 rows a column is two bytes: the C array's size says so.
    const Frames low = {Frame{Sample(16), 100}, Frame{Sample(16), 250}};
    // 2 columns × 2 bytes gives 4 bytes per frame, hence [2][4].
    EXPECT_EQ(BuildFramesText(low, {}, OutputOf(TextFormat::CArray)),
              Joined({"#include <stdint.h>", "", "const uint8_t bild[2][4] = {", "    { // Bild1, 100 ms",
                      "        0x00, 0x80,", "        0x80, 0x00,", "    },", "    { // Bild2, 250 ms",
                      "        0x00, 0x80,", "        0x80, 0x00,", "    },", "};", "",
                      "const uint16_t bild_dauer_ms[2] = {", "    100, 250,", "};"}));
    // BASIC gives each frame a label with its duration as a comment before its Data lines, then a
    // labelled Data line holding the durations.
    EXPECT_EQ(
        BuildFramesText(frames, {}, OutputOf(TextFormat::BasicHex)),
        Joined({"Bild1: ' 100 ms", "Data  &H00 ,  &H80 ,  &H00 ,  &H01", "Data  &H80 ,  &H00 ,  &H00 ,  &H00",
                "Bild2: ' 250 ms", "Data  &H00 ,  &H00 ,  &H00 ,  &H00", "Data  &H00 ,  &H00 ,  &H00 ,  &H00",
                "Dauer: ' Millisekunden je Bild", "Data 100% , 250%"}));
}

TEST(TextFormats, ArrayNamesAreIdentifiersOfEveryLanguage)
{
    for (const char *good : {"bild", "_x", "Zeichen_2", "a"})
        EXPECT_TRUE(IsArrayName(good)) << good;
    // Refused: the empty name, a leading digit, a hyphen, a space, a non-ASCII letter, and words
    // that C, C++ or Python keep, such as "int", "lambda", "None", "concept" and "co_await".
    for (const char *bad : {"", "2bild", "bild-1", "bïld", "mein bild", "int", "class", "lambda", "None",
                            "typeof", "concept", "co_await", "char8_t"})
        EXPECT_FALSE(IsArrayName(bad)) << bad;
    // 64 characters is the longest name taken; one more is refused.
    EXPECT_TRUE(IsArrayName(std::string(64, 'a')));
    EXPECT_FALSE(IsArrayName(std::string(65, 'a')));
    // A name the reader would take for the durations' array is told why.
    EXPECT_STREQ(ArrayNameFault("bild_dauer_ms"),
                 "auf „_dauer_ms“ endet nur der Name des Arrays mit den Dauern");
    // Names that the C text's own headers or its compilers take, or that C and C++ keep for
    // themselves, each told why.
    const std::string reserved = "Namen, die „__“ enthalten oder mit „_“ und einem Großbuchstaben "
                                 "beginnen, sind C und C++ vorbehalten";
    const std::string stdint = "den Namen belegt schon <stdint.h>, den der C-Text einbindet";
    const std::string pgmspace =
        "den Namen belegt schon <avr/pgmspace.h> samt seinen Headern, den der C-Text für PROGMEM "
        "einbindet";
    const std::string compiler =
        "den Namen setzt der Compiler schon als Makro (avr-gcc AVR, gcc linux und unix)";
    // Pairs each name with the exact message it must get. The reasons are references to the
    // strings above, which live as long as this array.
    const struct {
        const char *name;
        const std::string &reason;
    } taken[] = {
        {"__bild", reserved},
        {"__", reserved},
        {"bild__2", reserved},
        {"_X", reserved},
        {"_Bool", reserved},
        {"_Static_assert", reserved},
        {"uint8_t", stdint},
        {"uint16_t", stdint},
        {"int8_t", stdint},
        {"int24_t", stdint},
        {"uint24_t", stdint},
        {"int_least8_t", stdint},
        {"uint_fast64_t", stdint},
        {"intptr_t", stdint},
        {"uintmax_t", stdint},
        {"UINT8_MAX", stdint},
        {"INT8_MIN", stdint},
        {"INT64_C", stdint},
        {"UINTMAX_C", stdint},
        {"INTMAX_MAX", stdint},
        {"INT_LEAST16_MIN", stdint},
        {"UINT_FAST32_MAX", stdint},
        {"UINT_LEAST8_WIDTH", stdint},
        {"INTPTR_MIN", stdint},
        {"UINTPTR_WIDTH", stdint},
        {"PTRDIFF_MAX", stdint},
        {"SIG_ATOMIC_MIN", stdint},
        {"SIZE_MAX", stdint},
        {"WCHAR_MIN", stdint},
        {"WINT_WIDTH", stdint},
        {"PROGMEM", pgmspace},
        {"NULL", pgmspace},
        {"size_t", pgmspace},
        {"PGM_P", pgmspace},
        {"PGM_VOID_P", pgmspace},
        {"PSTR", pgmspace},
        {"pgm_read_byte", pgmspace},
        {"pgm_read_word_near", pgmspace},
        {"pgm_read_dword_far", pgmspace},
        {"pgm_read_float", pgmspace},
        {"pgm_read_ptr_far", pgmspace},
        {"pgm_get_far_address", pgmspace},
        {"uint_farptr_t", pgmspace},
        {"PRIx8", pgmspace},
        {"PRIuLEAST16", pgmspace},
        {"SCNdPTR", pgmspace},
        {"memcpy_P", pgmspace},
        {"strlen_PF", pgmspace},
        {"strtok_rP", pgmspace},
        {"ptrdiff_t", pgmspace},
        {"max_align_t", pgmspace},
        {"AVR", compiler},
        {"linux", compiler},
        {"unix", compiler},
    };
    for (const auto &[name, reason] : taken) {
        const char *fault = ArrayNameFault(name);
        // ArrayNameFault gives null for a name it takes. Null becomes "(angenommen)", so a name
        // wrongly taken shows as a readable mismatch, not a null string.
        EXPECT_EQ(fault ? std::string(fault) : "(angenommen)", reason) << name;
    }
    // Their neighbours are free.
    for (const char *free :
         {"_x",      "_9",        "x_",     "_bild_",  "uint8",   "int8_tx",  "UINT8",          "INT8_MAXI",
          "Null",    "null",      "NULL_",  "progmem", "Progmem", "pgm_read", "pgm_read_bytes", "logo_P",
          "bild_PF", "PRIx",      "avr",    "Avr",     "AVR_",    "Linux",    "unix_",          "size",
          "SIZE",    "SIZE_MAXI", "intptr", "int128_t"})
        EXPECT_EQ(ArrayNameFault(free), nullptr) << free;
}

TEST(TextFormats, NamesOnTheCommandLine)
{
    // Each listed format's command name must lead back to that format, and InfoOf must give it the
    // same title as the list.
    for (const TextFormatInfo &info : AllTextFormats()) {
        ASSERT_TRUE(TextFormatNamed(info.commandName).has_value()) << info.commandName;
        EXPECT_EQ(*TextFormatNamed(info.commandName), info.format);
        EXPECT_STREQ(InfoOf(info.format).title, info.title);
    }
    // "C" alone is no command name, and neither is the empty string.
    EXPECT_FALSE(TextFormatNamed("C").has_value());
    EXPECT_FALSE(TextFormatNamed("").has_value());
}

// Every name the writer takes, tricky ones among them, reads back: the C and Python texts of one
// frame and of three (random, all set, empty; random durations) give the very same frames again.
// Names it could not read back are refused: that of a durations' array, which the reader takes for
// one, and "rem", which starts a BASIC comment.
TEST(TextFormats, EveryAcceptedNameReadsBack)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    const struct {
        std::string name;
        bool accepted;
    } names[] = {
        {"bild", true},
        {"data", true},
        {"Data", true},
        {"Bild1", true},
        {"dauer_ms", true},
        {"x_dauer_msx", true},
        {"bytes_", true},
        {"bytearray_", true},
        {"rem_", true},
        {"remix", true},
        {"_", true},
        {"_x", true},
        {"UINT8", true},
        {"pgm_read", true},
        {"logo_P", true},
        {std::string(64, 'z'), true},
        {"_" + std::string(63, '9'), true},
        {"logo_dauer_ms", false},
        {"_dauer_ms", false},
        {"rem", false},
        {"REM", false},
        {"Rem", false},
    };
    // The second output puts the C text in flash with an empty name. The loop below replaces that
    // name like the others.
    const OutputFormat outputs[] = {OutputOf(TextFormat::CArray), OutputOf(TextFormat::CArray, "", true),
                                    OutputOf(TextFormat::Python)};
    for (const auto &[name, accepted] : names) {
        // A refused name is only checked for its refusal; no text is written with it.
        EXPECT_EQ(IsArrayName(name), accepted) << name;
        if (!accepted)
            continue;
        // Widths of 2 to 61 columns, shared by all frames of a round.
        const int width = 2 + static_cast<int>(random() % 60);
        const Frames one = {Frame{PatternPicture("random", width, random), Frame::DefaultDuration}};
        // The durations are one random value from 10 to 10000, then 10000 and 10, the two ends.
        const Frames three = {
            Frame{PatternPicture("random", width, random), 10 + static_cast<int>(random() % 9991)},
            Frame{PatternPicture("all set", width, random), 10000},
            Frame{PatternPicture("all clear", width, random), 10}};
        // % binds tighter than &, so this is a random 0 to 15 with the 2 bit cleared; for example,
        // 7 becomes 5.
        const DataOptions options = OptionsFromFlags(random() % 16 & ~2u); // without trim: every column
        for (OutputFormat output : outputs) {
            output.name = name;
            // One frame and three frames, since the writer shapes a single frame and a list of
            // frames differently.
            for (const Frames &frames : {one, three}) {
                const std::string text = BuildFramesText(frames, options, output);
                // Read back under the same options it was written with.
                const DataParseResult read = ParseDataText(text, options);
                ASSERT_TRUE(read.ok) << "seed " << seed << "\n" << text << "\n" << read.error;
                ASSERT_EQ(read.frames.size(), frames.size()) << "seed " << seed << "\n" << text;
                for (std::size_t i = 0; i < frames.size(); ++i) {
                    EXPECT_EQ(RowsOf(read.frames[i].picture), RowsOf(frames[i].picture))
                        << "seed " << seed << ", frame " << i << "\n"
                        << text;
                    EXPECT_EQ(read.frames[i].duration, frames[i].duration) << "seed " << seed << "\n" << text;
                }
            }
        }
    }
}

// C and Python as a hand may leave them: other spacing, decimal and binary values, comments,
// LF line ends, "static", bytearray.
TEST(ArrayTextParser, ReadsEditedTexts)
{
    // Every text below must read back as this 32-row picture.
    const std::string sample = RowsOf(Sample());
    // Each text spells the eight bytes of the default golden text (0x00 0x80 0x00 0x01, then 0x80
    // 0 0 0) in decimal, binary or hex. The fourth hides a BASIC Data line inside a C block
    // comment, which must not be read as data.
    const char *texts[] = {
        "/* Zeichen */\n#include <stdint.h>\nstatic const uint8_t bild[8] = {0, 128, 0, 1, // rechts\n"
        "  0b10000000,0,0,0};\n",
        "import micropython\nbild=bytearray([0x00,0x80,0x00,0x01,\n 0x80,0,0,0])  # fertig\n",
        "const uint8_t a[] PROGMEM = { 0x00, 0x80, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00 };",
        "/* Zeichen,\n Data 1, 2, 3, 4\n ' x */\nconst uint8_t bild[] = {0, 128, 0, 1, 128, 0, 0, 0};",
        // An array named as the word that starts a Data line.
        "data = bytes((0x00, 0x80, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00))",
        "# Zeichen\nData = bytearray([0, 128, 0, 1,\n  128, 0, 0, 0])",
    };
    for (const char *text : texts) {
        const DataParseResult read = ParseDataText(text, {});
        ASSERT_TRUE(read.ok) << text << "\n" << read.error;
        ASSERT_EQ(read.frames.size(), 1u);
        // Every text here must come back 32 rows high, including the third, with all eight values
        // on one line.
        EXPECT_EQ(read.frames[0].picture.Height(), 32) << text;
        EXPECT_EQ(RowsOf(read.frames[0].picture), sample) << text;
    }
    // As many values on each line, fewer than four: a column each, of eight rows a value. Lists side
    // by side on a line are counted apart.
    const std::string low = RowsOf(Sample(16));
    const char *lowTexts[] = {
        "const uint8_t bild[] = {\n  0, 128, // rechts\n  0b10000000,0 // links\n};",
        "bild = bytearray([0x00,0x80,\n 0x80,0])",
        "const uint8_t bild[1][4] = {{0, 128,\n  128, 0}};",
        "bild = [bytes((0, 128,\n 128, 0)), bytes((0, 128,\n 128, 0))]",
    };
    for (const char *text : lowTexts) {
        const DataParseResult read = ParseDataText(text, {});
        ASSERT_TRUE(read.ok) << text << "\n" << read.error;
        for (const Frame &frame : read.frames) {
            EXPECT_EQ(frame.picture.Height(), 16) << text;
            EXPECT_EQ(RowsOf(frame.picture), low) << text;
        }
    }
}

// The rows of the set cells in a picture's first column, "4 27".
std::string SetRowsOfFirstColumn(const TBitImage &picture)
{
    // Scans all MaxHeight rows of column 0 and joins the numbers of the set rows with single
    // spaces.
    std::string rows;
    for (int y = 0; y < TBitImage::MaxHeight; ++y)
        if (picture.GetPixel(0, y))
            rows += (rows.empty() ? "" : " ") + std::to_string(y);
    return rows;
}

// A leading 0 makes a C number octal; Python refuses it before other digits and spells octal 0o.
// Every text here is a column of the bytes 8, 0, 0 and 16: rows 4 and 27 set.
TEST(ArrayTextParser, NumbersAsTheirLanguageMeansThem)
{
    // Traced: 8 is 0b00001000, bit 3 of the first byte. With row 0 as the highest bit, that is row
    // 4. 16 is bit 4 of the fourth byte, which holds rows 24 to 31, so it is row 24 + 3 = 27. In
    // C, 010 and 020 are octal 8 and 16; Python spells these 0o10, 0O10 and 0b10000. "00" and
    // "000" are zero in both languages.
    const char *texts[] = {
        "const uint8_t b[] = {010, 0, 00, 0x10};",
        "const uint8_t b[] = {0b1000, 000, 0, 020};",
        "b = bytes((0o10, 0, 00, 0x10))",
        "b = bytearray([0O10, 000, 0, 0b10000])",
        "b = bytes((8, 0, 0, 16))",
    };
    for (const char *text : texts) {
        const DataParseResult read = ParseDataText(text, {});
        ASSERT_TRUE(read.ok) << text << "\n" << read.error;
        EXPECT_EQ(SetRowsOfFirstColumn(read.frames.at(0).picture), "4 27") << text;
    }
    // Durations too: 0144 is 100 in C.
    const DataParseResult frames = ParseDataText("const uint8_t b[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};\n"
                                                 "const uint16_t b_dauer_ms[2] = {0144, 250};",
                                                 {});
    ASSERT_TRUE(frames.ok) << frames.error;
    EXPECT_EQ(frames.frames.at(0).duration, 100);
    EXPECT_EQ(frames.frames.at(1).duration, 250);

    struct Bad {
        const char *text;
        int line;
        const char *says;
    };
    // "08" and "09" are no octal numbers in C. "0o10" is Python's spelling only. "010" has a
    // leading zero that Python refuses. "0o8" has no octal digit. Each fault is told with the line
    // it is on, counted from 1.
    const Bad cases[] = {
        {"const uint8_t b[] = {\n    0, 0, 0,\n    08};", 3, "Wert „08“"},
        {"const uint8_t b[] = {\n    0, 0, 0, 09};", 2, "Wert „09“"},
        {"const uint8_t b[] = {0, 0, 0, 0o10};", 1, "Wert „0o10“"},
        {"b = bytes((\n    0, 0, 0,\n    010))", 3, "Wert „010“"},
        {"b = bytes((0, 0, 0, 0o8))", 1, "Wert „0o8“"},
        {"b = [\n  bytes((0,0,0,0)),\n  bytes((0,0,0,0)),\n]\nb_dauer_ms = [\n 100, 0250]", 6,
         "Dauer 2 „0250“"},
        // A number spelt right but out of range is told as ever.
        {"const uint8_t b[] = {0, 0, 0, 0400};", 1, "Wert „0400“: erwartet wird eine Zahl von 0 bis 255\n"},
    };
    for (const Bad &bad : cases) {
        const DataParseResult read = ParseDataText(bad.text, {});
        EXPECT_FALSE(read.ok) << bad.text;
        EXPECT_EQ(read.errorLine, bad.line) << bad.text << "\n" << read.error;
        // A message ends where the case's text ends in a line break.
        EXPECT_NE((read.error + "\n").find(bad.says), std::string::npos) << bad.text << "\n" << read.error;
    }
}

// Texts made to make the reader keep far more than they hold meet a bound: on the lists, however
// they nest, and on the numbers, in all definitions together.
TEST(ArrayTextParser, HostileTextsMeetABound)
{
    const auto repeated = [](const std::string &piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // Lists nested to the limit, ten in each.
    std::string nested = "()";
    // Starts from one empty pair; each of five rounds wraps ten copies in a new pair. That gives 1
    // + 10 + 100 + 1000 + 10000 + 100000 = 111111 lists, far past the bound of 6000.
    for (int depth = 0; depth < 5; ++depth)
        nested = "(" + repeated(nested + ",", 10) + ")";
    // One list with four values for each column of the widest picture: 4 × MaxWidth values, the
    // most a single frame holds.
    const std::string mostInAList = "(" + repeated("0,", 4 * TBitImage::MaxWidth) + ")";
    const struct {
        const char *what;
        std::string text;
        int line;
        const char *says;
    } cases[] = {
        {"two million empty lists in one", "b = [\n" + repeated("{},", 2'000'000) + "\n]", 1,
         "mehr als 1000 Bilder"},
        {"a thousand times a thousand empty lists",
         "b = [\n" + repeated("[" + repeated("[],", 1000) + "],", 1000) + "]", 2, "mehr als 6000 Listen"},
        {"nested to the limit", "b = \n" + nested, 2, "mehr als 6000 Listen"},
        {"numbers for more than 1000 frames of 4096 columns",
         "b = (\n[" + repeated(mostInAList + ",", 1000) + "],\n[" + mostInAList + "])", 3,
         "mehr als 16384000 Werte; erwartet werden höchstens 1000 Bilder zu 4096 Spalten"},
        {"more durations than frames",
         "b = [\n(0,0,0,0),\n(0,0,0,0)]\nb_dauer_ms = [" + repeated("100,", 1001) + "]", 4,
         "mehr als 1000 Dauern"},
    };
    for (const auto &c : cases) {
        const DataParseResult read = ParseDataText(c.text, {});
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_EQ(read.errorLine, c.line) << c.what << ": " << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
    }
}

// The bounds leave room for the largest document: 1000 frames of 4096 columns with their durations.
TEST(ArrayTextParser, TheLargestDocumentsRead)
{
    // MostFrames frames at MaxWidth, the largest document the bounds above must still admit.
    Frames frames(static_cast<std::size_t>(MostFrames));
    for (int k = 0; k < MostFrames; ++k) {
        Frame &frame = frames[static_cast<std::size_t>(k)];
        frame.picture.SetWidth(TBitImage::MaxWidth);
        for (int x = 0; x < TBitImage::MaxWidth; ++x)
            frame.picture.SetPixel(x, (x + k) % TBitImage::MaxHeight, 1);
        // Durations step by 9 ms from MinDuration, a different value for each frame.
        frame.duration = Frame::MinDuration + 9 * k;
    }
    for (TextFormat format : {TextFormat::CArray, TextFormat::Python}) {
        const DataParseResult read = ParseDataText(BuildFramesText(frames, {}, OutputOf(format)), {});
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_EQ(read.frames.size(), frames.size());
        for (std::size_t k = 0; k < frames.size(); ++k) {
            ASSERT_EQ(RowsOf(read.frames[k].picture), RowsOf(frames[k].picture)) << "frame " << k;
            ASSERT_EQ(read.frames[k].duration, frames[k].duration) << "frame " << k;
        }
    }
}

// The widest picture at every height through every format and back, under two option sets.
TEST(TextFormats, The4096ColumnPictureReadsBackFromEveryFormat)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    for (int height : {8, 16, 24, 32}) {
        TBitImage picture = PatternPicture("random", TBitImage::MaxWidth, random);
        picture.SetHeight(height);
        // Flags 0 and 13: the default order, and rows, bits and columns all mirrored.
        for (unsigned flags : {0u, 13u})
            for (const TextFormatInfo &format : AllTextFormats()) {
                const std::string text =
                    BuildFramesText(OneFrame(picture), OptionsFromFlags(flags), OutputOf(format.format));
                const DataParseResult read = ParseDataText(text, OptionsFromFlags(flags));
                const std::string context = "seed " + std::to_string(seed) + ", " + std::to_string(height) +
                                            " rows, flags " + std::to_string(flags) + ", " +
                                            format.commandName;
                ASSERT_TRUE(read.ok) << context << ": " << read.error;
                ASSERT_EQ(read.frames.size(), 1u) << context;
                EXPECT_EQ(read.frames[0].picture.Height(), height) << context;
                EXPECT_EQ(RowsOf(read.frames[0].picture), RowsOf(picture)) << context;
            }
    }
}

TEST(ArrayTextParser, NamesTheLineAtFault)
{
    struct Bad {
        const char *text;
        int line;
        const char *says;
    };
    const Bad cases[] = {
        {"const uint8_t bild[] = {\n    0x00, 0x00, 0x00, 0x00,\n    0x100, 0, 0, 0,\n};", 3, "„0x100“"},
        {"bild = bytes((1, 2, 3, 4, 5, 6))", 1, "Das Array hat 6 Werte; erwartet werden 4 je Spalte"},
        {"bild = bytes((\n    1, 2, 3, 4,\n    1, 2,\n))", 3,
         "Zeile 3: 2 Werte, die Zeile davor hat 4; jede Zeile braucht gleich viele"},
        {"const uint8_t b[2][4] = {\n  {0, 0,\n   0, 0},\n  {0, 0, 0,\n   0}\n};", 4,
         "Zeile 4: 3 Werte, die Zeilen davor haben 2; jede Zeile braucht gleich viele"},
        {"bild = bytes((\n    1, 2, 3, 4\n", 1, "nicht geschlossen"},
        {"bild = bytes((\n    1 2, 3, 4,\n))", 2, "Komma"},
        {"const uint8_t bild[] = {\n  0, 0, 0, 0, $\n};", 2, "„$“"},
        {"x = [\n  bytes((0,0,0,0)),\n  bytes((0,0,0,0, 0,0,0,0)),\n]", 3,
         "Bild 2 hat 2 Spalten, Bild 1 hat 1"},
        {"x = [\n  bytes((0,0,0,0)),\n  bytes((0,0,0,0)),\n]\nx_dauer_ms = [100]", 5,
         "1 Dauern für 2 Bilder"},
        {"x = [\n  bytes((0,0,0,0)),\n  bytes((0,0,0,0)),\n]\nx_dauer_ms = [100,\n 5]", 6, "Dauer 2"},
        {"a = bytes((0,0,0,0))\nb = bytes((0,0,0,0))", 2,
         "Zeile 2: ein zweites Array „b“; erwartet wird eines mit den Bytes und für mehrere Bilder eines mit "
         "den Dauern (Name mit „_dauer_ms“ am Ende)"},
        {"x_dauer_ms = [100]", 0, "Kein Array"},
        {"bild = (((((((((0, 0, 0, 0)))))))))", 1, "zu tief"},
    };
    std::string wide = "bild = bytes((\n";
    std::string wideLow = wide;
    // The loop runs MaxWidth + 1 times. wide gets one 32-row column too many, four values per
    // line. wideLow gets the same count of single values, which are 8-row columns.
    for (int column = 0; column <= TBitImage::MaxWidth; ++column) {
        wide += "0, 0, 0, 0,\n";
        wideLow += "0,\n";
    }
    wide += "))";
    wideLow += "))";
    std::string many = "bild = [\n";
    // MostFrames + 1 frames, one past the limit.
    for (int frame = 0; frame <= MostFrames; ++frame)
        many += "bytes((0, 0, 0, 0)),\n";
    many += "]";
    const std::vector<Bad> bounds = {
        {wide.c_str(), 1, "mehr als 4096 Spalten; erwartet werden höchstens 4096"},
        {wideLow.c_str(), 1, "mehr als 4096 Spalten; erwartet werden höchstens 4096"},
        {many.c_str(), 1, "mehr als 1000 Bilder"}};
    for (const Bad &bad : bounds) {
        const DataParseResult read = ParseDataText(bad.text, {});
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.errorLine, bad.line);
        EXPECT_NE(read.error.find(bad.says), std::string::npos) << read.error;
    }
    for (const Bad &bad : cases) {
        const DataParseResult read = ParseDataText(bad.text, {});
        EXPECT_FALSE(read.ok) << bad.text;
        EXPECT_EQ(read.errorLine, bad.line) << bad.text << "\n" << read.error;
        EXPECT_NE(read.error.find(bad.says), std::string::npos) << bad.text << "\n" << read.error;
        // A fault with a line must start its message with "Zeile N: ". rfind from position 0 only
        // tests that prefix.
        if (bad.line > 0) {
            EXPECT_EQ(read.error.rfind("Zeile " + std::to_string(bad.line) + ": ", 0), 0u) << read.error;
        }
    }
}

} // namespace
