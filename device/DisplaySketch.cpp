/*
 * Builds the Arduino sketch for an LED sign and checks beforehand whether the document fits the
 * board's flash. Two fixed tables describe the displays and boards, and InfoOf and the Named
 * lookups map enum values and command-line names to their entries. RoomOf and RoomFault weigh the
 * pictures' bytes, as the C text lays them out, against the flash the board leaves beside the
 * program. BuildDisplaySketch fills the marks of a template with a heading, the #define settings,
 * the shared program parts and, last, the data text. Settings and LiveBufferBytes take the sign's
 * size from SignColumns and SignRows, so both follow the same choices.
 */
#include "device/DisplaySketch.h"

#include "device/SketchTemplates.h"
#include "text/FramesText.h"
#include "text/TextFormats.h"

#include <algorithm>

namespace {

// InfoOf looks entries up here and expects one for each SignDisplay value. The last three numbers
// are the least, most and default count of modules or panels.
const std::array<SignDisplayInfo, 2> Displays{{
    {SignDisplay::Max7219, "max7219", "MAX7219-Module (8×8)", 1, 32, 4},
    {SignDisplay::P10, "p10", "P10-Panels (32×16, HUB12)", 1, 8, 1},
}};

const std::array<SignBoardInfo, 2> Boards{{
    // The Nano's boot loader leaves less than the Uno's: the smaller room, so the sketch fits both.
    {SignBoard::UnoNano, "uno", "Arduino Uno/Nano", 30720},
    {SignBoard::Mega2560, "mega", "Arduino Mega 2560", 253952},
}};

// The flash the program itself takes beside the data, the Arduino core and its serial port with it:
// what avr-gcc makes of the largest signs, about 4.6 KB, rounded up (the sketch tests check that it
// holds).
constexpr long long ProgramBytes = 5120;

// A number with a dot between the thousands, as German readers write it.
std::string Grouped(long long number)
{
    // Inserts a dot every three digits from the right: 1234567 gets dots at 4, then at 1, giving
    // "1.234.567". Numbers of three digits or fewer stay as they are.
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return digits;
}

// The bytes one frame takes in the array: the columns kept after trimming, times the bytes a
// column of the first frame's height needs. Every frame is measured by the first.
int BytesPerFrame(const Frames &frames, const DataOptions &options)
{
    const ColumnRange range = FramesOutputColumns(frames, options.trim);
    return (range.last - range.first + 1) * BytesPerColumn(frames.front().picture.Height());
}

// Replaces only the first "//@MARK@" in the sketch. When the mark is missing, the sketch stays as
// it is and nothing is reported.
void ReplaceMark(std::string &sketch, std::string_view mark, std::string_view text)
{
    const std::string line = "//@" + std::string(mark) + "@";
    const std::size_t at = sketch.find(line);
    if (at != std::string::npos)
        sketch.replace(at, line.size(), text);
}

// One "#define NAME value" line with an optional trailing comment, always ending in a newline.
std::string Define(const char *name, long long value, const char *comment = nullptr)
{
    std::string line = "#define " + std::string(name) + " " + std::to_string(value);
    if (comment)
        line += " // " + std::string(comment);
    return line + "\n";
}

// The name the board tells the live view: "MAX7219 4×8×8", "P10 2×1".
std::string SignName(const SignChoices &choices, int height)
{
    // On P10, a picture of height 20 gets 32 rows, so two rows of panels: "P10 2×2" for two panels
    // across.
    if (choices.display == SignDisplay::P10)
        return "P10 " + std::to_string(choices.count) + "×" + std::to_string(SignRows(choices, height) / 16);
    const int bands = BytesPerColumn(height);
    return "MAX7219 " + std::to_string(choices.count) + "×8×8" +
           (bands > 1 ? " in " + std::to_string(bands) + " Reihen" : std::string());
}

// The live view's receive buffer: a message of the sign's own columns, or on the Uno what its 2 KiB
// leave beside the display's buffer, the serial port's and the stack (the board then takes the
// columns in several messages).
long long LiveBufferBytes(const SignChoices &choices, int height)
{
    // Five bytes for the ColumnsMessage header (first column, count, rows) plus the whole sign's
    // columns. Example: four MAX7219 modules at eight rows, one byte a column, give 5 + 32 = 37.
    const long long signBytes = 5LL + SignColumns(choices) * BytesPerColumn(SignRows(choices, height));
    if (choices.board == SignBoard::Mega2560)
        return signBytes;
    const long long displayBytes = choices.display == SignDisplay::Max7219
                                       ? SignColumns(choices) * BytesPerColumn(height)
                                       : 4LL * 16 * choices.count * (SignRows(choices, height) / 16);
    // On the Uno, the sign's own message caps the buffer, and it never drops below 64. In the
    // example above, 2048 − 32 − 512 = 1504, so 37 stays.
    return std::min(signBytes, std::max(64LL, 2048 - displayBytes - 512));
}

std::string Heading(const Frames &frames, const SignChoices &choices)
{
    const TBitImage &picture = frames.front().picture;
    // "Bild" for one frame, "Bilder" for more; the sizes come from the first frame.
    std::string heading = "// Zarnit: " + std::to_string(frames.size()) +
                          (frames.size() == 1 ? " Bild" : " Bilder") + " von " +
                          std::to_string(picture.Width()) + " × " + std::to_string(picture.Height()) +
                          " Punkten auf " + InfoOf(choices.display).title + ", " +
                          std::to_string(SignColumns(choices)) + " × " +
                          std::to_string(SignRows(choices, picture.Height())) + " Punkte, für " +
                          InfoOf(choices.board).title + ".\n";
    heading += "// Braucht nur den Arduino-Kern und seine SPI-Bibliothek: in der Arduino-IDE öffnen, das Board\n"
               "// wählen und hochladen.";
    return heading;
}

std::string Settings(const Frames &frames, const DataOptions &options, const SignChoices &choices)
{
    // The sketch reads the same trimmed column range and band count that DataText writes with, so
    // SPALTEN and BYTES_JE_SPALTE agree with the array.
    const ColumnRange range = FramesOutputColumns(frames, options.trim);
    const int height = frames.front().picture.Height();
    std::string settings = "// Das Bild, gelesen wie im Ausgabefenster eingestellt\n";
    settings += Define("BILDER", static_cast<long long>(frames.size()));
    settings += Define("SPALTEN", range.last - range.first + 1, "gezeigte Spalten, eine Zeile des Arrays je Spalte");
    settings += Define("BYTES_JE_SPALTE", BytesPerColumn(height));
    settings += "#define BYTES_JE_BILD (SPALTEN * BYTES_JE_SPALTE)\n";
    settings += Define("BAENDER", BytesPerColumn(height), "je acht Bildzeilen");
    settings += Define("SPIEGELN", options.mirror, "„Spiegeln“");
    settings += Define("BITS_SPIEGELN", options.mirrorBits, "„Bytes intern spiegeln“");
    settings += Define("SPALTEN_INVERTIEREN", options.columnOrder, "„Spaltenreihenfolge invertieren“");
    settings += "\n// Die Anzeige\n";
    settings += choices.display == SignDisplay::Max7219 ? Define("MODULE_JE_BAND", choices.count)
                                                        : Define("PANELE_NEBENEINANDER", choices.count);
    settings += Define("SCHRITTE_JE_SEKUNDE", choices.speed, "Lauftext: Spalten je Sekunde");
    settings += Define("HELLIGKEIT", choices.brightness, "0 bis 15");
    settings += "\n// Live-Anzeige\n";
    settings += Define("LIVE_PUFFER", LiveBufferBytes(choices, height), "Nutzdaten, die eine Nachricht höchstens hat");
    settings += "#define ANZEIGE_NAME \"" + SignName(choices, height) + "\"\n";
    settings += "\n#define BILD_DATEN ((const uint8_t *)" + std::string(OutputFormat::DefaultName) + ")";
    // Only several frames have durations, matching the two bytes a frame that RoomOf adds; a
    // single frame defines no BILD_DAUER.
    if (frames.size() > 1)
        settings += "\n#define BILD_DAUER " + std::string(OutputFormat::DefaultName) + std::string(DurationsSuffix);
    return settings;
}

// The C text as the output window writes it, into the flash, with LF line ends.
std::string DataText(const Frames &frames, const DataOptions &options)
{
    OutputFormat output;
    output.format = TextFormat::CArray;
    output.progmem = true;
    std::string text;
    // Carriage returns are dropped from each piece, so the sketch keeps LF line ends whatever
    // WriteFramesText emits.
    WriteFramesText(FramesToWriteOf(frames, options.trim), options, [&text](std::string_view piece) {
        text.reserve(text.size() + piece.size());
        for (const char c : piece)
            if (c != '\r')
                text.push_back(c);
    }, output);
    return text;
}

} // namespace

const std::array<SignDisplayInfo, 2> &AllSignDisplays() { return Displays; }

const SignDisplayInfo &InfoOf(SignDisplay display)
{
    // Dereferenced without a check: each SignDisplay value has an entry in Displays, so the search
    // always finds one.
    return *std::find_if(Displays.begin(), Displays.end(),
                         [display](const SignDisplayInfo &info) { return info.display == display; });
}

std::optional<SignDisplay> SignDisplayNamed(std::string_view commandName)
{
    // An exact, case-sensitive match against "max7219" or "p10"; any other name gives no display.
    for (const SignDisplayInfo &info : Displays)
        if (commandName == info.commandName)
            return info.display;
    return std::nullopt;
}

const std::array<SignBoardInfo, 2> &AllSignBoards() { return Boards; }

const SignBoardInfo &InfoOf(SignBoard board)
{
    // As with displays, each SignBoard value has an entry in Boards.
    return *std::find_if(Boards.begin(), Boards.end(),
                         [board](const SignBoardInfo &info) { return info.board == board; });
}

std::optional<SignBoard> SignBoardNamed(std::string_view commandName)
{
    for (const SignBoardInfo &info : Boards)
        if (commandName == info.commandName)
            return info.board;
    return std::nullopt;
}

int SignColumns(const SignChoices &choices)
{
    // Four MAX7219 modules give 32 columns; two P10 panels give 64.
    return choices.display == SignDisplay::Max7219 ? 8 * choices.count : 32 * choices.count;
}

int SignRows(const SignChoices &choices, int pictureHeight)
{
    if (choices.display == SignDisplay::Max7219)
        return pictureHeight;
    // P10 panels stand in rows of 16: a picture of 17 or more rows gets 32 sign rows, one of 16 or
    // fewer gets 16.
    return pictureHeight > 16 ? 32 : 16;
}

SketchRoom RoomOf(const Frames &frames, const DataOptions &options, const SignChoices &choices)
{
    SketchRoom room;
    // Example: three frames of 100 columns at two bytes a column give an array of 600 × 3 = 1800
    // bytes, and 1806 with the durations. On the Uno, the room is 30720 − 5120 = 25600.
    room.arrayBytes = static_cast<long long>(frames.size()) * BytesPerFrame(frames, options);
    room.dataBytes = room.arrayBytes + (frames.size() > 1 ? 2 * static_cast<long long>(frames.size()) : 0);
    room.roomBytes = InfoOf(choices.board).flashBytes - ProgramBytes;
    return room;
}

std::string RoomFault(const Frames &frames, const DataOptions &options, const SignChoices &choices)
{
    const SketchRoom room = RoomOf(frames, options, choices);
    if (room.Fits())
        return {};
    const std::string board = InfoOf(choices.board).title;
    // When both limits are exceeded, the shortage of flash is reported rather than the array
    // limit.
    std::string fault =
        room.dataBytes > room.roomBytes
            ? "Zu groß für " + board + ": die Daten brauchen " + Grouped(room.dataBytes) +
                  " Bytes, Platz ist für " + Grouped(room.roomBytes) + " Bytes."
            : "Zu groß für " + board + ": die Bilder brauchen " + Grouped(room.arrayBytes) +
                  " Bytes, ein Array darf höchstens " + Grouped(SketchRoom::MostArrayBytes) + " Bytes haben.";
    // What would fit: frames of this size, or one picture of fewer columns.
    const int height = frames.front().picture.Height();
    const long long perFrame = BytesPerFrame(frames, options);
    // Each further frame costs its columns plus two duration bytes, and the array alone must stay
    // within MostArrayBytes. With 600 bytes a frame and 25600 of room: min(25600 / 602, 32767 /
    // 600) = min(42, 54) = 42.
    const long long framesThatFit = std::min((room.roomBytes) / (perFrame + 2), SketchRoom::MostArrayBytes / perFrame);
    // The columns a single picture may have: the smaller of the room and the array limit, divided
    // by the bytes a column, rounded down to even and capped at TBitImage::MaxWidth.
    const long long columnsThatFit =
        std::min<long long>(std::min(room.roomBytes, SketchRoom::MostArrayBytes) / BytesPerColumn(height) / 2 * 2,
                            TBitImage::MaxWidth);
    // A frame count is offered only for an animation where at least two frames would fit;
    // otherwise the advice is one narrower picture.
    if (frames.size() > 1 && framesThatFit >= 2)
        fault += " Es passen " + std::to_string(framesThatFit) + " Bilder dieser Größe oder ein Bild von " +
                 std::to_string(columnsThatFit) + " Spalten.";
    else
        fault += " Es passt ein Bild von " + std::to_string(columnsThatFit) + " Spalten bei " +
                 std::to_string(height) + " Zeilen.";
    return fault;
}

std::vector<SignWire> SignWiring(const SignChoices &choices)
{
    const bool mega = choices.board == SignBoard::Mega2560;
    // Uno and Nano have hardware SPI on pins 11 and 13, the Mega on pins 51 and 52.
    const std::string mosi = mega ? "51 (MOSI)" : "11 (MOSI)";
    const std::string sck = mega ? "52 (SCK)" : "13 (SCK)";
    if (choices.display == SignDisplay::Max7219)
        return {{mosi, "DIN"}, {sck, "CLK"}, {"10", "CS/LOAD"}, {"5V", "VCC"}, {"GND", "GND"}};
    return {{mosi, "R (Daten)"}, {sck, "CLK"}, {"6", "A"}, {"7", "B"}, {"8", "LAT"}, {"9", "OE"}, {"GND", "GND"}};
}

std::string BuildDisplaySketch(const Frames &frames, const DataOptions &options, const SignChoices &choices)
{
    // The template is chosen by display, then its marks are filled in this order.
    std::string sketch(choices.display == SignDisplay::Max7219 ? Max7219SketchTemplate : P10SketchTemplate);
    ReplaceMark(sketch, "KOPF", Heading(frames, choices));
    ReplaceMark(sketch, "EINSTELLUNGEN", Settings(frames, options, choices));
    ReplaceMark(sketch, "SPALTEN", SketchColumnsTemplate);
    ReplaceMark(sketch, "ABLAUF", std::string(SketchLoopTemplate) + "\n" + std::string(SketchLiveTemplate));
    // The data last: its text is the user's and is never searched for marks.
    ReplaceMark(sketch, "DATEN", DataText(frames, options));
    return sketch;
}

bool IsSketchName(std::string_view name)
{
    const auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    // Names of 1 to 63 ASCII characters; letters beyond ASCII are refused.
    if (name.empty() || name.size() > 63 || !letterOrDigit(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return letterOrDigit(c) || c == '_' || c == '-'; });
}
