// The Arduino program that shows a document on an LED sign: MAX7219 modules of 8×8 or P10 panels of
// 32×16 on a HUB12 connector, driven from an Uno/Nano or a Mega 2560 with nothing but the Arduino
// core and its SPI library. The document goes into the flash as the C text writes it; the program
// reads it back under the same options, so the sign shows the picture as drawn.
#pragma once

#include "model/DataOptions.h"
#include "model/Frame.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SignDisplay { Max7219, P10 };
enum class SignBoard { UnoNano, Mega2560 };

struct SignDisplayInfo {
    SignDisplay display;
    const char *commandName; // as the command line spells it
    const char *title;       // as the dialog lists it (UTF-8)
    int leastCount, mostCount, defaultCount; // modules per band, or panels across
};
const std::array<SignDisplayInfo, 2> &AllSignDisplays();
const SignDisplayInfo &InfoOf(SignDisplay display);
std::optional<SignDisplay> SignDisplayNamed(std::string_view commandName);

struct SignBoardInfo {
    SignBoard board;
    const char *commandName;
    const char *title;
    long long flashBytes; // what an upload may fill: the flash less the boot loader
};
const std::array<SignBoardInfo, 2> &AllSignBoards();
const SignBoardInfo &InfoOf(SignBoard board);
std::optional<SignBoard> SignBoardNamed(std::string_view commandName);

// What the user chose for the sign.
struct SignChoices {
    static constexpr int LeastSpeed = 1, MostSpeed = 100, DefaultSpeed = 10;
    static constexpr int LeastBrightness = 0, MostBrightness = 15, DefaultBrightness = 4;

    SignDisplay display = SignDisplay::Max7219;
    int count = 4; // MAX7219 modules per band of eight rows, or P10 panels across
    SignBoard board = SignBoard::UnoNano;
    int speed = DefaultSpeed;           // banner columns a second
    int brightness = DefaultBrightness; // 0 (dimmest) to 15

    bool operator==(const SignChoices &other) const
    {
        return display == other.display && count == other.count && board == other.board &&
               speed == other.speed && brightness == other.brightness;
    }
    bool operator!=(const SignChoices &other) const { return !(*this == other); }
};

// The sign's columns and rows: eight columns a module and a band of eight rows for every eight rows
// of the picture; 32 columns a panel and one row of panels for 16 rows, two for more.
int SignColumns(const SignChoices &choices);
int SignRows(const SignChoices &choices, int pictureHeight);

// The flash the document takes against the room the board leaves it.
struct SketchRoom {
    long long dataBytes = 0;  // the pictures' bytes and, with several frames, their durations
    long long roomBytes = 0;  // what the board's flash leaves beside the program
    long long arrayBytes = 0; // the pictures' array alone, which avr-gcc keeps below 32 KiB
    bool Fits() const { return dataBytes <= roomBytes && arrayBytes <= MostArrayBytes; }

    // The largest object avr-gcc makes (its sizes are 16-bit signed).
    static constexpr long long MostArrayBytes = 32767;
};
SketchRoom RoomOf(const Frames &frames, const DataOptions &options, const SignChoices &choices);
// Why the document does not fit, saying what would (German, UTF-8); empty when it fits.
std::string RoomFault(const Frames &frames, const DataOptions &options, const SignChoices &choices);

// How the board is wired to the display: board pin, display pin.
struct SignWire {
    std::string boardPin;
    std::string displayPin;
};
std::vector<SignWire> SignWiring(const SignChoices &choices);

// The whole sketch (one .ino file, LF line ends) that shows the frames on the sign: still when the
// picture is no wider than the sign, as a seamless banner when one frame is wider, frame after
// frame for their durations when there are several. The document must fit (RoomFault empty).
std::string BuildDisplaySketch(const Frames &frames, const DataOptions &options, const SignChoices &choices);

// Whether a sketch's name is one the Arduino IDE opens: letters, digits, "_" and "-", at most 63
// characters, starting with a letter or digit.
bool IsSketchName(std::string_view name);
