// What the displays do with the wire, and what they light: a chain of MAX7219s and a chain of P10
// panels, each fed by a simulated board.
#pragma once

#include "SimulatedBoard.h"
#include "model/TBitImage.h"

#include <cstdint>
#include <memory>
#include <vector>

// A chain of MAX7219s: each a 16-bit shift register, bits passed on to the next device, all
// latched on LOAD's rising edge into the addressed register. Modules stand as bands of eight rows,
// the top band nearest the board; in a band the first device after the board is the rightmost.
class Max7219Chain {
public:
    // wiring: which way the modules' LEDs hang on the digit registers (1: registers are columns;
    // 2: registers in reverse order; 4: bits reversed), 0 as FC-16 blocks.
    Max7219Chain(SimulatedBoard &board, int modulesPerBand, int bands, int wiring = 0);

    // The sign's LEDs lit now: 8 × modules columns, 8 × bands rows (a picture of the sign's height).
    TBitImage Lit() const;
    // How often LOAD rose, and when it last did.
    int Loads() const { return loads_; }
    std::uint64_t LastLoadCycle() const { return lastLoad_; }
    int Intensity(int device) const { return devices_[device].intensity; }

private:
    struct Device {
        std::uint16_t shift = 0;
        std::uint8_t digits[8] = {};
        int decode = -1, scanLimit = -1, intensity = -1, shutdown = 0, test = 1;
    };
    void Shift(std::uint8_t byte);
    void Load();

    SimulatedBoard &board_;
    int modulesPerBand_, bands_, wiring_;
    std::vector<Device> devices_;
    bool loadHigh_ = true;
    int loads_ = 0;
    std::uint64_t lastLoad_ = 0;
};

// A chain of P10 panels (32 × 16, 1/4 scan): per phase 16 bytes a panel shifted through 74HC595s, the
// first byte sent travelling furthest; latched on LAT's rising edge; A and B choose the phase, whose
// rows p, p + 4, p + 8, p + 12 of every panel light where a bit is 0 while OE is low.
class P10Chain {
public:
    P10Chain(SimulatedBoard &board, int panelsAcross, int panelsDown);

    // What each phase showed when it was last lit: 32 × across columns, 16 × down rows.
    TBitImage Lit() const;
    int Latches() const { return latches_; }
    // Cycles during which OE was low, so far.
    std::uint64_t LitCycles() const;

private:
    void Show();

    SimulatedBoard &board_;
    int across_, down_;
    std::vector<std::uint8_t> shift_, latched_;
    std::vector<std::uint8_t> shown_[4];
    bool a_ = false, b_ = false, latchHigh_ = false, outputOff_ = true;
    int latches_ = 0;
    std::uint64_t litCycles_ = 0, litSince_ = 0;
};

// The model of the display the choices name, showing a picture so high.
class SignModel {
public:
    SignModel(SimulatedBoard &board, const SignChoices &choices, int pictureHeight);
    TBitImage Lit() const { return modules_ ? modules_->Lit() : panels_->Lit(); }

private:
    std::unique_ptr<Max7219Chain> modules_;
    std::unique_ptr<P10Chain> panels_;
};
