// Tests of the picture files both programs write: the table of extensions, the refusal of several
// frames outside GIF, and every written file read back by the readers of the core and the command
// line to the very same picture; the XBM and PBM bytes against text written by hand.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "formats/ExportedText.h"
#include "formats/GifFile.h"
#include "formats/PictureFile.h"
#include "formats/StillPictureFiles.h"
#include "image/CellConversion.h"
#include "zarnit-convert/DecodedImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The cells an XBM's text gives: its width and height from the defines, then its bytes, lowest bit
// leftmost.
TBitImage CellsOfXbm(const std::string &text)
{
    // The searched words are seven and eight characters long, so adding those lengths makes atoi
    // start at the number itself; only the first occurrence of each word is read.
    const std::size_t width = text.find("_width ");
    const std::size_t height = text.find("_height ");
    TBitImage picture;
    picture.SetWidth(std::atoi(text.c_str() + width + 7));
    picture.SetHeight(std::atoi(text.c_str() + height + 8));
    // Each XBM row is padded to whole bytes: a width of 10 gives (10 + 7) / 8 = 2 bytes a row, the
    // second holding columns 8 to 15.
    const int rowBytes = (picture.Width() + 7) / 8;
    // The search starts at the opening brace so that only the array's entries are read as bytes,
    // not anything in the defines above it.
    std::size_t at = text.find('{');
    // Each "0x" found is the next byte in reading order, and index counts them across all rows;
    // moving past the two characters keeps the same entry from being found again.
    for (int index = 0; (at = text.find("0x", at)) != std::string::npos; ++index, at += 2) {
        // Only the two hex digits after "0x" are taken, one byte each entry.
        const long bits = std::strtol(text.substr(at + 2, 2).c_str(), nullptr, 16);
        for (int bit = 0; bit < 8; ++bit) {
            // A byte's column is its place in the row times 8 plus the bit. With width 10, index 3
            // is row 1, second byte, and its bits give columns 8 to 15.
            const int x = index % rowBytes * 8 + bit;
            // Padding bits past the width are dropped: for width 10, only columns 8 and 9 of each
            // row's second byte are kept.
            if (x < picture.Width())
                picture.SetPixel(x, index / rowBytes, (bits >> bit) & 1);
        }
    }
    return picture;
}

// The picture the reader of the file's format gives back.
TBitImage ReadBack(const PictureFileKind &kind, const std::string &bytes)
{
    // Each format is read by a different reader, so a round trip also checks that the writer
    // matches what that reader expects.
    switch (kind.format) {
    case PictureFormat::Png:
    // PNG and PBM go through the converter's decoder, limited to the picture's height, and its
    // pixels become cells under the default conversion.
    case PictureFormat::Pbm: {
        const ImageReadResult read =
            ReadImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), TBitImage::MaxHeight);
        // The extension in the message tells which kind failed, because both kinds share this
        // branch.
        EXPECT_EQ(read.error, "") << kind.extension;
        return PictureOfPixels(read.image.Pixels(), CellConversion{});
    }
    case PictureFormat::Xbm:
        // XBM is read by this file's own parse above.
        return CellsOfXbm(bytes);
    case PictureFormat::Gif: {
        const GifReadResult read =
            ReadGif(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
        EXPECT_EQ(read.error, "");
        // The test writes one frame, so exactly one must come back.
        EXPECT_EQ(read.frames.size(), 1u);
        // An empty result gives an empty picture, so the later row comparison fails instead of
        // reading a frame that is not there.
        return read.frames.empty() ? TBitImage() : read.frames.front().picture;
    }
    }
    // No case of the switch reaches this; it returns an empty picture.
    return {};
}

// The lookup is by extension, and an unknown one aborts the run, so a misspelt kind in a test
// stops at once instead of dereferencing null.
const PictureFileKind &Kind(const char *extension)
{
    const PictureFileKind *kind = PictureFileKindNamed(extension);
    if (kind == nullptr)
        std::abort();
    return *kind;
}

// The cases pin the rule: the extension is matched without regard to case, only the part after the
// last dot counts and must match whole, a file named only ".gif" still counts, and a dot in a
// folder name does not.
TEST(PictureFiles, ExtensionsNameTheKinds)
{
    const struct {
        const char *path;
        const char *extension; // of the kind named; none: no picture file Zarnit writes
    } cases[] = {
        {"pfeil.png", "png"},       {"bilder/Pfeil.PNG", "png"}, {"pfeil.pbm", "pbm"},    {"a.b.xbm", "xbm"},
        {"folge.Gif", "gif"},       {"ordner/.gif", "gif"},      {"pfeil.jpg", nullptr},  {"pfeil", nullptr},
        {"pfeil.png.bak", nullptr}, {"bild.gif/pfeil", nullptr}, {"pfeil.pngx", nullptr}, {"", nullptr},
    };
    for (const auto &c : cases) {
        const PictureFileKind *kind = PictureFileKindOf(c.path);
        if (c.extension == nullptr) {
            EXPECT_EQ(kind, nullptr) << c.path;
        } else {
            // ASSERT rather than EXPECT, so that a null kind is never dereferenced on the next
            // line.
            ASSERT_NE(kind, nullptr) << c.path;
            EXPECT_STREQ(kind->extension, c.extension) << c.path;
        }
    }
    // The window offers them in this order, with these titles; only GIF holds several frames.
    std::string offered;
    // The order of the table is itself under test, because it is the order in which the kinds are
    // offered.
    for (const PictureFileKind &kind : PictureFileKinds)
        offered +=
            std::string(kind.title) + " ." + kind.extension + (kind.holdsFrames ? " frames" : "") + "; ";
    EXPECT_EQ(offered, "PNG-Bild .png; PBM-Bild .pbm; XBM-Bild .xbm; GIF-Animation .gif frames; ");
    // The lookup by name ignores case and gives the address of the table's own entry.
    EXPECT_EQ(PictureFileKindNamed("XBM"), &Kind("xbm"));
    EXPECT_EQ(PictureFileKindNamed("bmp"), nullptr);
}

TEST(PictureFiles, SeveralFramesGoIntoAGifOnly)
{
    // The middle frame alone gets a pixel, so reading it back shows which frame landed where.
    Frames three(3);
    three[1].picture.SetPixel(0, 0, 1);
    for (const char *extension : {"png", "pbm", "xbm"}) {
        // A still format given three frames yields no bytes at all, only the error text.
        const EncodedPictureFile encoded = EncodePictureFile(three, Kind(extension), "drei.bild");
        EXPECT_EQ(encoded.bytes, "") << extension;
        EXPECT_EQ(encoded.error, FramesDoNotFit(Kind(extension), 3)) << extension;
        // The same kind takes a single frame, so the refusal comes from the count of frames alone.
        EXPECT_NE(EncodePictureFile({three[1]}, Kind(extension), "eins.bild").bytes, "") << extension;
    }
    EXPECT_EQ(FramesDoNotFit(Kind("xbm"), 3),
              "Die Bildfolge hat 3 Bilder, eine XBM-Datei fasst nur eines. Alle "
              "Bilder speichert ein GIF (Dateiname mit der Endung .gif).");
    EXPECT_EQ(DataFramesDoNotFit(Kind("png"), 2),
              "die Data-Zeilen haben 2 Bilder; sie passen nur in ein GIF (AUSGABE.gif)");
    // An empty text means the frames fit: one frame in any kind, or any number of frames in a GIF.
    EXPECT_EQ(FramesDoNotFit(Kind("png"), 1), "");
    EXPECT_EQ(DataFramesDoNotFit(Kind("pbm"), 1), "");
    EXPECT_EQ(FramesDoNotFit(Kind("gif"), 1000), "");
    EXPECT_EQ(DataFramesDoNotFit(Kind("gif"), 2), "");
    const EncodedPictureFile gif = EncodePictureFile(three, Kind("gif"), "drei.gif");
    EXPECT_EQ(gif.error, "");
    const GifReadResult read =
        ReadGif(reinterpret_cast<const std::uint8_t *>(gif.bytes.data()), gif.bytes.size());
    ASSERT_EQ(read.frames.size(), 3u);
    // Comparing the marked middle frame checks that the GIF keeps the frames in their order.
    EXPECT_EQ(RowsOf(read.frames[1].picture), RowsOf(three[1].picture));
}

TEST(PictureFiles, EveryWrittenFileReadsBackToTheSamePicture)
{
    // The seed is printed on each failure, so a failing run can be repeated with the same random
    // pictures.
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    // Every kind is tried with every pattern, at widths from 2 up to the largest and at heights 8
    // to 32.
    for (const PictureFileKind &kind : PictureFileKinds)
        for (const char *pattern : Patterns)
            for (int width : {2, 10, 1000, TBitImage::MaxWidth})
                for (int height : {8, 16, 24, 32}) {
                    const TBitImage picture = PatternPicture(pattern, width, random, height);
                    const EncodedPictureFile encoded =
                        EncodePictureFile({{picture, 250}}, kind, "zurueck.bild");
                    ASSERT_EQ(encoded.error, "") << kind.extension;
                    const TBitImage back = ReadBack(kind, encoded.bytes);
                    // The width is checked apart from the rows, with the kind and pattern named in
                    // the message.
                    EXPECT_EQ(back.Width(), width) << kind.extension << ", " << pattern;
                    EXPECT_EQ(RowsOf(back), RowsOf(picture))
                        << kind.extension << ", " << pattern << ", " << width << " columns, seed " << seed;
                }
}

TEST(PictureFiles, BytesAsWrittenByHand)
{
    // Ten columns: the top-left cell and the bottom-right one.
    TBitImage picture;
    // Only the width is set; the defines and the row counts below show that the height is 32.
    picture.SetWidth(10);
    picture.SetPixel(0, 0, 1);
    picture.SetPixel(9, 31, 1);
    // Fifteen zero entries a line, which is how the writer wraps its array.
    const std::string zeros =
        "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n ";
    // The array holds 2 bytes × 32 rows = 64 entries: 15 + 3 × 15 + 4. The first is 0x01 for
    // column 0. The last is 0x02, because column 9 is bit 1 of a row's second byte, lowest bit
    // leftmost.
    EXPECT_EQ(XbmBytes(picture, "pfeil"),
              "#define pfeil_width 10\n"
              "#define pfeil_height 32\n"
              "static char pfeil_bits[] = {\n"
              " 0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n " +
                  zeros + zeros + zeros + "0x00,0x00,0x00,0x02 };\n");
    // A PBM row is two bytes, highest bit leftmost.
    std::string rows(64, '\0');
    // PBM sets the highest bit for the leftmost cell: column 0 is 0x80 in byte 0, and column 9 of
    // row 31 is bit 1 from the top of byte 63, 0x80 >> 1 = 0x40.
    rows[0] = '\x80';
    rows[63] = '\x40';
    EXPECT_EQ(PbmBytes(picture), "P4\n10 32\n" + rows);
    // A PNG of one bit a pixel, grey.
    const std::string png = PngBytes(picture);
    // The signature and the IHDR chunk's length, type, width and height take 24 bytes, so bytes 24
    // and 25 are the bit depth and the colour type.
    ASSERT_GT(png.size(), 26u);
    // The PNG signature's bytes 1 to 3 spell "PNG".
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png[24], 1); // bit depth
    EXPECT_EQ(png[25], 0); // grey
    // An XBM written for a file is named after it.
    EXPECT_EQ(EncodePictureFile({{picture, 100}}, Kind("xbm"), "pfeil.xbm").bytes,
              XbmBytes(picture, "pfeil"));
}

// The cases show the rule: the folder and the ".xbm" ending are dropped, any other character that
// is not a letter, digit or underscore becomes '_', a leading digit gets a '_' before it, an empty
// name becomes "_", and a name without the ending is kept whole.
TEST(PictureFiles, XbmNamesComeFromTheFileName)
{
    const struct {
        const char *path;
        const char *name;
    } cases[] = {
        {"pfeil.xbm", "pfeil"},         {"ordner/a.b.xbm", "a_b"},
        {"1bild.xbm", "_1bild"},        {".xbm", "_"},
        {"x y-z.xbm", "x_y_z"},         {"B\xC3\xA4r.xbm", "B_r"},
        {"ohne_endung", "ohne_endung"}, {"a\xF0\x9F\x98\x80.xbm", "a__"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XbmNameOf(c.path), c.name) << c.path;
}

// A delay of zero or less gives the default duration, and others are kept within 10 to 10000 ms: 1
// becomes 10 and 655350 becomes 10000.
TEST(PictureFiles, DelaysBecomeDurations)
{
    const struct {
        int milliseconds;
        int duration;
    } cases[] = {{0, Frame::DefaultDuration},
                 {-20, Frame::DefaultDuration},
                 {1, 10},
                 {10, 10},
                 {250, 250},
                 {10000, 10000},
                 {655350, 10000}};
    for (const auto &c : cases)
        EXPECT_EQ(DurationOfDelay(c.milliseconds), c.duration) << c.milliseconds;
}

TEST(PictureFiles, AnExportedTextEndsInALineBreak)
{
    // The line break is CR LF, and it is added even to empty text.
    EXPECT_EQ(ExportedText("Data 1,2,3,4"), "Data 1,2,3,4\r\n");
    EXPECT_EQ(ExportedText(""), "\r\n");
}

} // namespace
