// The display program's text: the document in it as the C text writes it, the room it takes, the
// choices and names it refuses. What the program does on the board is tested in tests/sketch/.
#include "device/DisplaySketch.h"
#include "text/FramesText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds count copies of one frame that lasts 120 ms. Its picture has a dot in every third column
// from column 1, on row x % height, so the first column is always empty. For width 100 the dots
// stand in columns 1, 4, …, 97, which leaves columns 0, 98 and 99 empty.
Frames FramesOf(int count, int width, int height)
{
    TBitImage picture;
    picture.SetHeight(height);
    picture.SetWidth(width);
    // The bound width - 1 keeps the last column empty as well, so trimming always has columns at
    // both ends to cut.
    for (int x = 1; x < width - 1; x += 3)
        picture.SetPixel(x, x % height, 1);
    return Frames(static_cast<std::size_t>(count), Frame{picture, 120});
}

} // namespace

TEST(DisplaySketch, HoldsTheCTextOfTheDocumentInFlash)
{
    // Both one frame and several frames are tried, because the text of several frames carries
    // labels and durations and one frame's text does not.
    for (const int frames : {1, 3}) {
        const Frames document = FramesOf(frames, 40, 24);
        const DataOptions options{true, true, false, true};
        OutputFormat c;
        c.format = TextFormat::CArray;
        c.progmem = true;
        std::string text = BuildFramesText(document, options, c);
        // The carriage returns are taken out of the expected text, because the sketch must hold
        // none (checked below) and must still contain this text.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        for (const SignDisplay display : {SignDisplay::Max7219, SignDisplay::P10}) {
            SignChoices choices;
            choices.display = display;
            choices.count = 1;
            const std::string sketch = BuildDisplaySketch(document, options, choices);
            EXPECT_NE(sketch.find(text), std::string::npos);
            EXPECT_EQ(sketch.find("//@"), std::string::npos) << "a mark was left";
            EXPECT_EQ(sketch.find('\r'), std::string::npos);
            // The options written here are true, true, false, true; three of them turn up in the
            // sketch as the 1, 0 and 1 of these defines.
            EXPECT_NE(sketch.find("#define SPIEGELN 1"), std::string::npos);
            EXPECT_NE(sketch.find("#define BITS_SPIEGELN 0"), std::string::npos);
            EXPECT_NE(sketch.find("#define SPALTEN_INVERTIEREN 1"), std::string::npos);
            // Building the sketch twice from the same input must give the same text.
            EXPECT_EQ(sketch, BuildDisplaySketch(document, options, choices));
        }
    }
}

TEST(DisplaySketch, RoomAndWhatWouldFit)
{
    SignChoices uno;
    const Frames small = FramesOf(1, 100, 32);
    // 100 columns of 32 rows take 4 bytes a column: 100 × 4 = 400 bytes.
    EXPECT_EQ(RoomOf(small, {}, uno).dataBytes, 400);
    // An empty fault means the data fits the board.
    EXPECT_EQ(RoomFault(small, {}, uno), "");
    // Trimming leaves the empty first and last two columns out of the data.
    EXPECT_EQ(RoomOf(small, {false, true, false, false}, uno).dataBytes, 97 * 4);
    // Several frames carry their durations too.
    EXPECT_EQ(RoomOf(FramesOf(3, 100, 8), {}, uno).dataBytes, 3 * 100 + 3 * 2);

    // With 9 frames, frames of this size fill the Uno past its room, and the Mega past the largest
    // array allowed.
    const Frames large = FramesOf(9, 1000, 32); // 36.000 bytes
    const SketchRoom room = RoomOf(large, {}, uno);
    EXPECT_FALSE(room.Fits());
    const std::string fault = RoomFault(large, {}, uno);
    // 36.018 is the 36.000 picture bytes plus 9 durations of 2 bytes each.
    EXPECT_EQ(fault.rfind("Zu groß für Arduino Uno/Nano: die Daten brauchen 36.018 Bytes, Platz ist für ", 0), 0u) << fault;
    // 6 frames need 24.000 + 12 = 24.012 bytes, which fit into 25.600. 7 frames need 28.014 bytes,
    // which do not.
    EXPECT_NE(fault.find("Platz ist für 25.600 Bytes. Es passen 6 Bilder dieser Größe oder ein Bild von 4096 Spalten."),
              std::string::npos)
        << fault;

    // 8 frames take 8 × 4000 = 32.000 picture bytes, under the 32.767-byte limit on one array. The
    // 9 frames below take 36.000 and break it.
    SignChoices mega;
    mega.board = SignBoard::Mega2560;
    EXPECT_EQ(RoomFault(FramesOf(8, 1000, 32), {}, mega), "");
    // avr-gcc makes no object of 32 KiB: more frames do not fit, though the Mega's flash would hold them.
    EXPECT_EQ(RoomFault(large, {}, mega), "Zu groß für Arduino Mega 2560: die Bilder brauchen 36.000 Bytes, ein Array "
                                          "darf höchstens 32.767 Bytes haben. Es passen 8 Bilder dieser Größe oder ein "
                                          "Bild von 4096 Spalten.");
    // One frame of 4096 columns of 32 rows takes 4096 × 4 = 16.384 bytes.
    EXPECT_EQ(RoomFault(FramesOf(1, 4096, 32), {}, uno), "") << "16 KiB a frame fits the Uno";
}

TEST(DisplaySketch, NamesAndWiring)
{
    EXPECT_EQ(SignDisplayNamed("p10"), SignDisplay::P10);
    EXPECT_EQ(SignBoardNamed("mega"), SignBoard::Mega2560);
    // "nano" is not accepted as a board name.
    EXPECT_EQ(SignBoardNamed("nano"), std::nullopt);
    // Going by these cases, a sketch name may start with a letter or a digit and may go on with
    // letters, digits, '-' and '_'.
    for (const char *name : {"laufschrift", "Schild_2", "a-b_c", "9x"})
        EXPECT_TRUE(IsSketchName(name)) << name;
    // The name is refused if it is empty, starts with '_' or '-', or holds a space, a non-ASCII
    // letter, a slash or a dot. A name of 64 characters is refused as too long.
    for (const char *name : {"", "_x", "-x", "mit leer", "ä", "a/b", "../x", "a.b"})
        EXPECT_FALSE(IsSketchName(name)) << name;
    EXPECT_FALSE(IsSketchName(std::string(64, 'a')));

    SignChoices p10Mega;
    p10Mega.display = SignDisplay::P10;
    p10Mega.board = SignBoard::Mega2560;
    // A P10 display on a Mega needs seven wires. The first goes to the MOSI pin 51, and the third
    // goes to the display's pin A.
    const std::vector<SignWire> wires = SignWiring(p10Mega);
    ASSERT_EQ(wires.size(), 7u);
    EXPECT_EQ(wires[0].boardPin, "51 (MOSI)");
    EXPECT_EQ(wires[2].displayPin, "A");
    // Going by these two cases, 8 picture rows take a 16-row sign and 24 rows take a 32-row sign.
    // The sign is 4 × 32 = 128 columns wide.
    EXPECT_EQ(SignRows(p10Mega, 8), 16);
    EXPECT_EQ(SignRows(p10Mega, 24), 32);
    EXPECT_EQ(SignColumns(p10Mega), 4 * 32);
}
