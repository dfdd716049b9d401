// Tests of text drawn in pixel fonts: the placement rule on a hand-drawn BDF font, the installed
// Spleen and Terminus fonts against the test's own reading of their glyphs, finding fonts through
// fontconfig, fonts that cannot be read, and the UTF-8 the texts come in.
#include "fonts/FontFinder.h"
#include "fonts/PixelFont.h"
#include "fonts/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

// Fontconfig keeps a little of what it reads for the program's life where LeakSanitizer cannot see
// it. The window tests are told so through their environment, which the discovered tests of this
// program do not get whole; the sanitizer asks the program itself.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// The hand-drawn BDF font in the fixtures folder, whose glyphs the placement cases below spell
// out.
const std::string Probe = ZARNIT_FIXTURES "/probe.bdf";
// The installed file that the finder is expected to choose, compared as an exact path.
const std::string SpleenFile = "/usr/share/fonts/X11/misc/spleen-16x32.pcf.gz";

// The whole file is read as bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A folder of this run's own, removed at its end: ctest runs the tests side by side.
const std::string &Scratch()
{
    // The static local is made on the first call and removed with everything in it at program
    // exit. mkdtemp writes the generated name into path's own characters, and a failure throws
    // before any test uses the folder.
    static const struct Folder {
        std::string path = testing::TempDir() + "zarnit-schriften-XXXXXX";
        Folder()
        {
            if (!mkdtemp(path.data()))
                throw std::runtime_error("no folder " + path);
            // The trailing slash lets callers append a file name directly.
            path += '/';
        }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    return folder.path;
}

std::string Saved(const std::string &name, const std::string &bytes)
{
    const std::string path = Scratch() + name;
    // The temporary stream is closed at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The probe font without its default glyph.
std::string ProbeWithoutDefault()
{
    // The DEFAULT_CHAR line is 16 characters with its line break, and the property count drops
    // from 7 to 6 so it still matches the properties left. Both texts must be present in the
    // probe, or find gives npos and replace throws.
    std::string text = ReadText(Probe);
    text.replace(text.find("DEFAULT_CHAR 63\n"), 16, "");
    text.replace(text.find("STARTPROPERTIES 7"), 17, "STARTPROPERTIES 6");
    return Saved("probe-ohne-ersatz.bdf", text);
}

// A font that fails to open throws, so a test never goes on with an absent font, and the font is
// moved out of the result.
PixelFont Opened(const std::string &fileOrPattern)
{
    PixelFontOpened opened = PixelFont::Open(fileOrPattern);
    EXPECT_EQ(opened.error, "") << fileOrPattern;
    if (!opened.font)
        throw std::runtime_error("no font " + fileOrPattern);
    return std::move(*opened.font);
}

// value() throws on text that is not UTF-8, so a bad literal stops the test instead of drawing
// nothing.
std::u32string U(const std::string &utf8) { return DecodeUtf8(utf8).value(); }

// The cells as rows of '#' and '.', all 32.
std::vector<std::string> Rows(const TBitImage &cells)
{
    // Always 32 rows, each as wide as the cells, so expected rows can be compared whole.
    std::vector<std::string> rows;
    for (int y = 0; y < TBitImage::MaxHeight; ++y) {
        std::string row;
        for (int x = 0; x < cells.Width(); ++x)
            row += cells.GetPixel(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Utf8, DecodesEveryLengthAndRefusesWhatIsNoUtf8)
{
    EXPECT_EQ(DecodeUtf8(""), U"");
    EXPECT_EQ(DecodeUtf8("A\nß€✓😀"), U"A\nß€✓😀");
    EXPECT_EQ(DecodeUtf8("\xF4\x8F\xBF\xBF"), U"\U0010FFFF");
    // Each bad input is refused as a whole: the decoder gives no value at all, never a partial
    // text.
    for (const char *bad : {"\x80", "\xC3", "\xE2\x82", "\xC0\x80", "\xE0\x80\xAF", "\xF0\x80\x80\x80",
                            "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "a\xC3(", "\xFF"})
        EXPECT_FALSE(DecodeUtf8(bad)) << testing::PrintToString(std::string(bad));
    std::string encoded;
    // AppendUtf8 is tested as the inverse of decoding, up to the highest code point.
    for (const char32_t c : std::u32string(U"A\nß€✓😀\U0010FFFF"))
        AppendUtf8(encoded, c);
    EXPECT_EQ(encoded, "A\nß€✓😀\xF4\x8F\xBF\xBF");
}

TEST(PixelFont, ReadsTheBitmapSizeOfABdfFont)
{
    const PixelFont probe = Opened(Probe);
    EXPECT_EQ(probe.Family(), "Probe");
    // The probe's pixel size of 8 is its ascent 6 plus its descent 2, one line of 8 rows.
    EXPECT_EQ(probe.PixelSize(), 8);
    EXPECT_FALSE(probe.Bold());
    EXPECT_EQ(probe.Ascent(), 6);
    EXPECT_EQ(probe.Descent(), 2);
}

// The options are scale, spacing and offset in that order. Two line breaks with an offset of −16
// bring the text back to the top, since each line of the probe is 8 rows. LF followed by CR counts
// as two breaks, while CR followed by LF counts as one.
TEST(PixelFont, PlacesEveryPixelByTheRule)
{
    const struct {
        const char *name;
        std::string text;
        PixelTextOptions options;
        bool withDefault;
        // Only the rows with ink are given; the loop below pads them with clear rows to 32, and
        // their length is the expected width.
        std::vector<std::string> rows; // the first rows; those below are clear; as wide as the text
        // Each missing character once, in the order first met: "A€A✓€" gives "€✓".
        std::u32string missing;
    } cases[] = {
        {"resting on the baseline",
         "A",
         {},
         true,
         {".#..", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "....", "...."},
         U""},
        {"a descender", "g", {}, true, {"....", "....", "###.", "#.#.", "#.#.", "###.", "..#.", "###."}, U""},
        {"an umlaut by its code point", "Ä", {}, true, {"#.#.", "....", ".#..", "#.#.", "###.", "#.#."}, U""},
        // j's first column lies left of the pen: at column 0 it is dropped.
        {"left of column 0",
         "jA",
         {},
         true,
         {"....#..", ".#.#.#.", "...#.#.", ".#.###.", ".#.#.#.", ".#.#.#.", ".#.....", "#......"},
         U""},
        // W inks two columns past its advance; the next glyph starts at its advance.
        {"ink past the advance",
         "WA",
         {},
         true,
         {"....#..", "...#.#.", "...#.#.", "#..###.", "#.####.", ".#.#.#.", "......."},
         U""},
        {"the last ink is the width",
         "W",
         {},
         true,
         {".....", ".....", ".....", "#...#", "#.#.#", ".#.#."},
         U""},
        {"spacing between glyphs, none after",
         "AA",
         {1, 2, 0},
         true,
         {".#.....#..", "#.#...#.#.", "#.#...#.#.", "###...###.", "#.#...#.#.", "#.#...#.#."},
         U""},
        {"offset down",
         "A",
         {1, 0, 3},
         true,
         {"....", "....", "....", ".#..", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "...."},
         U""},
        {"offset up", "A", {1, 0, -2}, true, {"#.#.", "###.", "#.#.", "#.#.", "...."}, U""},
        {"scale 2",
         "A",
         {2, 0, 0},
         true,
         {"..##....", "..##....", "##..##..", "##..##..", "##..##..", "##..##..", "######..", "######..",
          "##..##..", "##..##..", "##..##..", "##..##..", "........"},
         U""},
        {"a second line a font height lower",
         "A\ng",
         {},
         true,
         {".#..", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "....", "....", "....", "....", "###.", "#.#.",
          "#.#.", "###.", "..#.", "###.", "...."},
         U""},
        // CR LF and a lone CR break the line as LF does, as the window's text box takes them.
        {"CR LF, one line break",
         "A\r\ng",
         {},
         true,
         {".#..", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "....", "....", "....", "....", "###.", "#.#.",
          "#.#.", "###.", "..#.", "###.", "...."},
         U""},
        {"a lone CR",
         "A\rg",
         {},
         true,
         {".#..", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "....", "....", "....", "....", "###.", "#.#.",
          "#.#.", "###.", "..#.", "###.", "...."},
         U""},
        {"LF CR, two line breaks",
         "\n\rA",
         {1, 0, -16},
         true,
         {".#..", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "...."},
         U""},
        {"the width of the widest line",
         "g\nAA",
         {1, 1, 0},
         true,
         {".........", ".........", "###......", "#.#......", "#.#......", "###......", "..#......",
          "###......", ".#....#..", "#.#..#.#.", "#.#..#.#.", "###..###.", "#.#..#.#.", "#.#..#.#.",
          "........."},
         U""},
        {"a missing character as the default glyph",
         "A€",
         {},
         true,
         {".#..###.", "#.#...#.", "#.#..##.", "###.....", "#.#..#..", "#.#....."},
         U"€"},
        {"a missing character left out",
         "A€A✓€",
         {},
         false,
         {".#...#..", "#.#.#.#.", "#.#.#.#.", "###.###.", "#.#.#.#.", "#.#.#.#."},
         U"€✓"},
        // Two line breaks: two font heights lower, here back at the top.
        {"an empty line",
         "\n\nA",
         {1, 0, -16},
         true,
         {".#..", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "...."},
         U""},
    };
    // The fonts are opened once for all cases; the probe without its default glyph leaves missing
    // characters out instead.
    PixelFont withDefault = Opened(Probe);
    PixelFont withoutDefault = Opened(ProbeWithoutDefault());
    for (const auto &c : cases) {
        const PixelText text = (c.withDefault ? withDefault : withoutDefault).Render(U(c.text), c.options);
        // The width told must equal the expected rows' length, including ink past the advance and
        // no spacing after the last glyph.
        EXPECT_EQ(text.width, static_cast<long long>(c.rows.front().size())) << c.name;
        std::vector<std::string> expected = c.rows;
        // The expected rows are padded with clear rows to the picture's full height.
        expected.resize(TBitImage::MaxHeight, std::string(c.rows.front().size(), '.'));
        EXPECT_EQ(Rows(text.cells), expected) << c.name;
        EXPECT_EQ(std::u32string(text.missing.begin(), text.missing.end()), c.missing) << c.name;
    }
}

TEST(PixelFont, ThePictureTakesTheWidthRule)
{
    PixelFont probe = Opened(Probe);
    // 1100 glyphs of 4 columns: the first 4096 are drawn, the whole width is told.
    const PixelText wide = probe.Render(std::u32string(1100, U'A'), {});
    // The width told is the whole text, 1100 × 4 = 4400, though only 4096 columns are drawn.
    EXPECT_EQ(wide.width, 4400);
    ASSERT_EQ(wide.cells.Width(), 4096);
    const PixelText one = probe.Render(U"A", {});
    for (int x = 0; x < 4096; ++x)
        EXPECT_EQ(wide.cells.Column(x), one.cells.Column(x % 4)) << x;
    // 4096 is even, so the picture adds no column to the cells.
    EXPECT_EQ(Rows(PictureOfText(wide)), Rows(wide.cells));

    // An odd width is made even, with a clear column.
    const TBitImage odd = PictureOfText(probe.Render(U"W", {}));
    // W's last ink is in column 5 of 5, so its width of 5 becomes 6 with a clear sixth column.
    EXPECT_EQ(odd.Width(), 6);
    EXPECT_EQ(Rows(odd)[3], "#...#.");
    const PixelText empty = probe.Render(U"", {});
    EXPECT_EQ(empty.width, 0);
    // Empty text has width 0, and its picture still has two clear columns.
    EXPECT_EQ(Rows(PictureOfText(empty)), std::vector<std::string>(TBitImage::MaxHeight, ".."));
}

TEST(PixelFont, NamesTheMissingCharacters)
{
    EXPECT_EQ(MissingCharactersNotice({}), "");
    // Each character is quoted in German quotation marks, and several are joined by commas.
    EXPECT_EQ(MissingCharactersNotice({U'€'}), "Nicht in der Schrift: „€“");
    EXPECT_EQ(MissingCharactersNotice({U'€', U'✓'}), "Nicht in der Schrift: „€“, „✓“");
    // A control character by its escape, never raw.
    EXPECT_EQ(MissingCharactersNotice({U'\t', U'\r', U'\n', U'\x1B', U'\0', U'\x7F', U'\x85', U'\xA0'}),
              "Nicht in der Schrift: „\\t“, „\\r“, „\\n“, „\\x1B“, „\\x00“, „\\x7F“, „\\x85“, „\u00A0“");
}

// The test's own reading of a BDF font: the numbers of each glyph as the file gives them.
struct BdfGlyph {
    // advance is DWIDTH's first number; BBX gives the ink box's width and height, and its left and
    // bottom offsets from the pen and the baseline.
    int advance = 0;
    int width = 0, height = 0, left = 0, bottom = 0; // BBX
    std::vector<std::string> rows;                   // hex, top row first
};

struct BdfFont {
    int ascent = 0;
    int descent = 0;
    // −1 when the file has no DEFAULT_CHAR, so no glyph is found for it.
    long defaultChar = -1;
    // A second glyph with the same encoding replaces the first.
    std::map<long, BdfGlyph> glyphs; // by encoding
};

// Each line is sorted by its first word and all other lines are skipped. BITMAP reads exactly
// BBX's height of lines, so BBX must come before BITMAP, and ENDCHAR stores the glyph under the
// last ENCODING read and starts a fresh one.
BdfFont ReadBdf(const std::string &path)
{
    std::ifstream in(path);
    BdfFont font;
    BdfGlyph glyph;
    long encoding = -1;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "FONT_ASCENT")
            fields >> font.ascent;
        else if (word == "FONT_DESCENT")
            fields >> font.descent;
        else if (word == "DEFAULT_CHAR")
            fields >> font.defaultChar;
        else if (word == "ENCODING")
            fields >> encoding;
        else if (word == "DWIDTH")
            fields >> glyph.advance;
        else if (word == "BBX")
            fields >> glyph.width >> glyph.height >> glyph.left >> glyph.bottom;
        else if (word == "BITMAP")
            for (int r = 0; r < glyph.height && std::getline(in, line); ++r)
                glyph.rows.push_back(line);
        else if (word == "ENDCHAR") {
            font.glyphs[encoding] = glyph;
            glyph = {};
        }
    }
    return font;
}

// An installed PCF font as pcf2bdf writes it out.
BdfFont InstalledAsBdf(const std::string &pcfGz)
{
    // The decompressed copy and the converted BDF go into the scratch folder under the font's file
    // name; && runs the converter only if decompression succeeded.
    const std::string base = Scratch() + pcfGz.substr(pcfGz.find_last_of('/') + 1);
    const std::string command =
        "gzip -dc '" + pcfGz + "' > '" + base + ".pcf' && pcf2bdf -o '" + base + ".bdf' '" + base + ".pcf'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // The file is read even when the command failed; it then yields no glyphs, which the callers
    // check for.
    return ReadBdf(base + ".bdf");
}

struct Placed {
    // The cells are kept even where they fall outside the picture, so the width and the placement
    // can be checked apart from the clipping.
    std::set<std::pair<long long, long long>> cells; // (column, row), also beyond the picture
    long long width = 0;
    std::u32string missing;
};

// The text placed by the rule, straight from the BDF's numbers.
Placed PlaceByTheRule(const BdfFont &font, const std::u32string &text, const PixelTextOptions &options)
{
    // pen is the column of the current glyph's origin, and lineTop is the picture row of the
    // current line's top, starting at the offset.
    Placed placed;
    const int k = options.scale;
    long long pen = 0, lineTop = options.offset;
    bool started = false;
    for (const char32_t c : text) {
        // Only LF breaks the line here, and the texts given to this function contain no CR. The
        // line's end widens the width, the next line goes one scaled font height lower, and
        // started is cleared so no spacing comes before the next line's first glyph.
        if (c == U'\n') {
            placed.width = std::max(placed.width, pen);
            pen = 0;
            lineTop += (font.ascent + font.descent) * k;
            started = false;
            continue;
        }
        auto glyph = font.glyphs.find(static_cast<long>(c));
        // A missing character is recorded once, then drawn as the default glyph; without one it is
        // skipped whole, with neither spacing nor advance.
        if (glyph == font.glyphs.end()) {
            if (placed.missing.find(c) == std::u32string::npos)
                placed.missing += c;
            glyph = font.glyphs.find(font.defaultChar);
            if (glyph == font.glyphs.end())
                continue;
        }
        // Spacing goes only between drawn glyphs and is not scaled.
        if (started)
            pen += options.spacing;
        started = true;
        const BdfGlyph &g = glyph->second;
        for (int r = 0; r < g.height; ++r)
            for (int col = 0; col < g.width; ++col) {
                // A row of hex holds two digits for each byte, highest bit leftmost: column 9 is
                // in the byte at digit 2, bit 6.
                const int byte =
                    std::stoi(g.rows[static_cast<std::size_t>(r)].substr(col / 8 * 2, 2), nullptr, 16);
                if (!(byte >> (7 - col % 8) & 1))
                    continue;
                // For the glyph's bottom row, r = height − 1 gives d = bottom; with bottom −2 and
                // height 8, the top row has d = 5.
                const int d = g.bottom + g.height - 1 - r; // rows above the baseline
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx) {
                        // A cell left of column 0, like j's first column at the start, is dropped,
                        // though the pen still moves on.
                        const long long x = pen + (g.left + col) * k + dx;
                        if (x < 0)
                            continue;
                        // A cell with d = ascent − 1 lands on the line's first row. In the probe,
                        // ascent 6 puts the baseline row d = 0 at row 5, A's last inked row.
                        placed.cells.insert({x, lineTop + (font.ascent - 1 - d) * k + dy});
                        // Ink past the advance widens the text, as W does.
                        placed.width = std::max(placed.width, x + 1);
                    }
            }
        pen += g.advance * k;
    }
    // The last line's pen counts too, so a line that ends on an advance beyond its ink keeps that
    // width.
    placed.width = std::max(placed.width, pen);
    return placed;
}

void ExpectSameCells(const PixelText &text, const Placed &placed, const std::string &context)
{
    EXPECT_EQ(text.width, placed.width) << context;
    EXPECT_EQ(std::u32string(text.missing.begin(), text.missing.end()), placed.missing) << context;
    int wrong = 0;
    // Only the drawn picture is compared cell by cell; the width, compared apart, covers what lies
    // beyond it.
    for (int x = 0; x < text.cells.Width(); ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            wrong += (text.cells.GetPixel(x, y) != 0) != (placed.cells.count({x, y}) != 0);
    // One count of differing cells keeps a wrong glyph from filling the log with a message for
    // each cell.
    EXPECT_EQ(wrong, 0) << context;
}

// Each installed font is converted by gzip and pcf2bdf, then drawn with scale, spacing, negative
// and positive offsets and a line break, and compared cell by cell with the rule's placement.
TEST(PixelFont, InstalledFontsGiveTheirGlyphsAsPcf2bdfReadsThem)
{
    const struct {
        std::string file;
        int pixelSize;
        bool bold;
    } fonts[] = {
        {SpleenFile, 32, false},
        {"/usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz", 16, false},
        {"/usr/share/fonts/X11/misc/ter-u32b_unicode.pcf.gz", 32, true},
    };
    const struct {
        std::string text;
        PixelTextOptions options;
    } texts[] = {
        {"ÄÖÜäöüß", {}},
        {"Grüße aus Köln", {1, 0, 0}},
        {"ÄÖÜ\näöüß", {2, 3, -5}},
        {"€ ✓ 😀 jy", {1, 8, 4}},
    };
    for (const auto &f : fonts) {
        const BdfFont reference = InstalledAsBdf(f.file);
        // ASSERT ends the test when the conversion gave no glyphs, so no comparison is made
        // against an empty reference.
        ASSERT_FALSE(reference.glyphs.empty()) << f.file;
        PixelFont font = Opened(f.file);
        EXPECT_EQ(font.PixelSize(), f.pixelSize) << f.file;
        EXPECT_EQ(font.Ascent(), reference.ascent) << f.file;
        EXPECT_EQ(font.Descent(), reference.descent) << f.file;
        EXPECT_EQ(font.Bold(), f.bold) << f.file;
        for (const auto &t : texts)
            ExpectSameCells(font.Render(U(t.text), t.options),
                            PlaceByTheRule(reference, U(t.text), t.options), f.file + " " + t.text);
    }
}

TEST(PixelFont, SpleenAt32PixelsFillsThePicturesRows)
{
    const BdfFont reference = InstalledAsBdf(SpleenFile);
    // The ascent and descent sum to the picture's 32 rows, so one line fills every row.
    ASSERT_EQ(reference.ascent + reference.descent, TBitImage::MaxHeight);
    const std::u32string text = U("Grüße aus Köln");
    const Placed placed = PlaceByTheRule(reference, text, {});
    ASSERT_FALSE(placed.cells.empty());
    // The umlauts' dots reach up to the top rows and the ß's stem far down; nothing lies outside the 32 rows.
    long long top = TBitImage::MaxHeight, bottom = -1;
    // The rule's highest and lowest inked rows, with the umlauts' dots and the ß's stem expected
    // among them.
    for (const auto &[x, y] : placed.cells) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, TBitImage::MaxHeight - 1);
    EXPECT_LE(top, 10);
    EXPECT_GE(bottom, 20);
    // The font is opened by a fontconfig pattern rather than by its file, so the finder's choice
    // must draw the same cells as the file.
    const PixelText drawn = Opened("Spleen:pixelsize=32").Render(text, {});
    ExpectSameCells(drawn, placed, "Grüße aus Köln");
    int drawnTop = TBitImage::MaxHeight, drawnBottom = -1;
    for (int x = 0; x < drawn.cells.Width(); ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            if (drawn.cells.GetPixel(x, y)) {
                drawnTop = std::min(drawnTop, y);
                drawnBottom = std::max(drawnBottom, y);
            }
    // The drawn picture's inked rows must span exactly the rule's rows, neither clipped nor
    // shifted.
    EXPECT_EQ(drawnTop, top);
    EXPECT_EQ(drawnBottom, bottom);
}

TEST(FontFinder, FindsTheBitmapFontsTheSystemHides)
{
    const std::optional<FoundPixelFont> spleen = FindPixelFont("Spleen:pixelsize=32");
    ASSERT_TRUE(spleen);
    EXPECT_EQ(spleen->file, SpleenFile);
    EXPECT_EQ(spleen->pixelSize, 32);
    // Without a size, the one nearest the picture's 32 rows; the family in any case.
    const std::optional<FoundPixelFont> any = FindPixelFont("spleen");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->file, SpleenFile);
    // Terminus comes in a file per character set: the one with every character is taken.
    const std::optional<FoundPixelFont> terminus = FindPixelFont("Terminus:pixelsize=16");
    ASSERT_TRUE(terminus);
    EXPECT_EQ(terminus->pixelSize, 16);
    // No character is missing, which shows that the Unicode file was chosen.
    EXPECT_EQ(Opened("Terminus:pixelsize=16").Render(U"€✓", {}).missing, std::vector<char32_t>{});
    // An unknown family finds nothing rather than some other font.
    EXPECT_FALSE(FindPixelFont("Gibtsnicht:pixelsize=32"));

    const PixelFont font = Opened("Spleen:pixelsize=32");
    EXPECT_EQ(font.Family(), "Spleen");
    EXPECT_EQ(font.PixelSize(), 32);
    EXPECT_EQ(font.Ascent() + font.Descent(), 32);
}

TEST(FontFinder, ListsEachInstalledFaceOnceAndOpensIt)
{
    const std::vector<InstalledPixelFont> installed = InstalledPixelFonts();
    // Each face must be listed exactly once; when none is found, an empty entry is returned so the
    // test goes on and reports it.
    const auto entry = [&installed](const std::string &family, int size, bool bold) {
        std::vector<InstalledPixelFont> found;
        std::copy_if(installed.begin(), installed.end(), std::back_inserter(found),
                     [&](const InstalledPixelFont &f) {
                         return f.family == family && f.pixelSize == size && f.bold == bold && !f.italic;
                     });
        EXPECT_EQ(found.size(), 1u) << family << " " << size << (bold ? " bold" : "");
        return found.empty() ? InstalledPixelFont{} : found.front();
    };
    EXPECT_EQ(entry("Spleen", 32, false).file, SpleenFile);
    for (const bool bold : {false, true}) {
        const InstalledPixelFont terminus = entry("Terminus", 16, bold);
        // The listing's own pattern must open the face it names.
        PixelFont font = Opened(terminus.pattern);
        EXPECT_EQ(font.Family(), "Terminus");
        EXPECT_EQ(font.PixelSize(), 16);
        EXPECT_EQ(font.Bold(), bold);
        EXPECT_EQ(font.Render(U"äöü€✓", {}).missing, std::vector<char32_t>{}) << terminus.file;
    }
    // Sorted by family, size, bold and italic; no outline font among them.
    EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end(), [](const auto &a, const auto &b) {
        // std::tie compares family first, then size, bold and italic.
        return std::tie(a.family, a.pixelSize, a.bold, a.italic) <
               std::tie(b.family, b.pixelSize, b.bold, b.italic);
    }));
    for (const InstalledPixelFont &f : installed)
        EXPECT_EQ(f.file.find(".otf"), std::string::npos) << f.file;
}

TEST(PixelFont, FontsThatCannotBeReadAreTold)
{
    const std::string probe = ReadText(Probe);
    const std::string &folder = Scratch();
    const std::string gone = folder + "gibt-es-nicht.bdf";
    // More than any font: empty but for its size.
    const std::string huge = Saved("riesig.pcf", "");
    // The file is made 65 × 2^20 bytes long without writing its contents.
    std::filesystem::resize_file(huge, std::uintmax_t{65} << 20);
    const struct {
        std::string fileOrPattern;
        std::string error;
    } cases[] = {
        {Saved("leer.bdf", ""), "„" + folder + "leer.bdf“ ist keine lesbare Schrift."},
        {Saved("halb.bdf", probe.substr(0, probe.size() / 2)),
         "„" + folder + "halb.bdf“ ist keine lesbare Schrift."},
        {Saved("halb.pcf.gz", ReadText(SpleenFile).substr(0, 3000)),
         "„" + folder + "halb.pcf.gz“ ist keine lesbare Schrift."},
        {Saved("text.bdf", "Keine Schrift\n"), "„" + folder + "text.bdf“ ist keine lesbare Schrift."},
        {gone, "Die Schrift „" + gone + "“ wurde nicht gefunden."},
        {"Gibtsnicht:pixelsize=32", "Die Schrift „Gibtsnicht:pixelsize=32“ wurde nicht gefunden."},
        {"", "Die Schrift „“ wurde nicht gefunden."},
        {folder, "„" + folder + "“ ist keine lesbare Schrift."},
        {"/dev/zero", "„/dev/zero“ ist keine lesbare Schrift."},
        {huge, "„" + huge + "“ ist keine lesbare Schrift."},
        {"/usr/share/fonts/opentype/spleen/spleen-16x32.otf",
         "„/usr/share/fonts/opentype/spleen/spleen-16x32.otf“ ist keine Pixelschrift: sie hat nur Umrisse."},
        {"/usr/share/fonts/X11/misc/ter-u16n_koi8-r.pcf.gz",
         "„/usr/share/fonts/X11/misc/ter-u16n_koi8-r.pcf.gz“ ordnet ihre Zeichen nicht nach Unicode."},
    };
    for (const auto &c : cases) {
        const PixelFontOpened opened = PixelFont::Open(c.fileOrPattern);
        // Every case gives no font, only its error text.
        EXPECT_FALSE(opened.font) << c.fileOrPattern;
        EXPECT_EQ(opened.error, c.error);
    }
}

} // namespace
