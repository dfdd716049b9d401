/*
 * Models the two displays from what the board puts on the wire. Each chain registers listeners for
 * SPI bytes and pins in its constructor, keeps register state as bytes and edges arrive, and
 * builds a picture only when Lit is called. The MAX7219 chain shifts every byte bit by bit through
 * all its devices and acts on LOAD's rising edge. The P10 chain keeps the latest bytes, latches
 * them on LAT's rising edge and records them for the phase A and B select while OE is low.
 * SignModel builds whichever one the choices name.
 */
#include "SignModels.h"

namespace {

// Arduino pin numbers; SimulatedBoard::OnPin turns them into port bits and throws for any other.
constexpr int LoadPin = 10;
constexpr int PinA = 6, PinB = 7, LatchPin = 8, OutputEnablePin = 9;

} // namespace

Max7219Chain::Max7219Chain(SimulatedBoard &board, int modulesPerBand, int bands, int wiring)
    : board_(board), modulesPerBand_(modulesPerBand), bands_(bands), wiring_(wiring),
      devices_(static_cast<std::size_t>(modulesPerBand * bands))
{
    board.OnSpiByte([this](std::uint8_t byte) { Shift(byte); });
    board.OnPin(LoadPin, [this](bool high) {
        // loadHigh_ starts true, so a high level reported before LOAD has once been low loads
        // nothing.
        if (high && !loadHigh_)
            Load();
        loadHigh_ = high;
    });
}

void Max7219Chain::Shift(std::uint8_t byte)
{
    // Most significant bit first; each device's top bit moves on to the next one. With two
    // devices, the first 16 bits of four bytes end in the second device and the last 16 in the
    // first.
    for (int bit = 7; bit >= 0; --bit) {
        int in = (byte >> bit) & 1;
        for (Device &device : devices_) {
            const int out = device.shift >> 15;
            device.shift = static_cast<std::uint16_t>((device.shift << 1) | in);
            in = out;
        }
    }
}

void Max7219Chain::Load()
{
    ++loads_;
    lastLoad_ = board_.Cycle();
    for (Device &device : devices_) {
        // The register address is bits 8 to 11 of the word; the top four bits are ignored.
        const int address = (device.shift >> 8) & 0x0F;
        const std::uint8_t data = device.shift & 0xFF;
        // Addresses 0, 0x0D and 0x0E change nothing.
        if (address >= 1 && address <= 8)
            device.digits[address - 1] = data;
        else if (address == 0x09)
            device.decode = data;
        else if (address == 0x0A)
            device.intensity = data & 0x0F;
        else if (address == 0x0B)
            device.scanLimit = data & 0x07;
        else if (address == 0x0C)
            device.shutdown = data & 1;
        else if (address == 0x0F)
            device.test = data & 1;
    }
}

TBitImage Max7219Chain::Lit() const
{
    TBitImage lit;
    lit.SetHeight(8 * bands_);
    lit.SetWidth(8 * modulesPerBand_);
    for (int index = 0; index < static_cast<int>(devices_.size()); ++index) {
        const Device &device = devices_[static_cast<std::size_t>(index)];
        const int band = index / modulesPerBand_;
        // Index 5 of four modules a band: band 1, module 4 - 1 - 1 = 2.
        const int module = modulesPerBand_ - 1 - index % modulesPerBand_; // from the left
        for (int reg = 0; reg < 8; ++reg) {
            for (int bit = 0; bit < 8; ++bit) {
                // Digit data shows only out of shutdown, without decode and with all eight digits
                // scanned. Decode and scan limit start at -1, so nothing is lit until both are
                // written; test mode lights everything.
                bool on = device.test == 1;
                if (!on && device.shutdown == 1 && device.decode == 0 && device.scanLimit == 7)
                    on = (device.digits[reg] >> bit) & 1;
                // With wiring 0, register r is row r and bit 7 is column 0; bit 1 swaps rows and
                // columns.
                const int along = (wiring_ & 2) ? 7 - reg : reg;
                const int across = (wiring_ & 4) ? bit : 7 - bit;
                const int x = (wiring_ & 1) ? along : across;
                const int y = (wiring_ & 1) ? across : along;
                if (on)
                    lit.SetPixel(8 * module + x, 8 * band + y, 1);
            }
        }
    }
    return lit;
}

P10Chain::P10Chain(SimulatedBoard &board, int panelsAcross, int panelsDown)
    : board_(board), across_(panelsAcross), down_(panelsDown),
      shift_(static_cast<std::size_t>(16 * panelsAcross * panelsDown), 0xFF), latched_(shift_)
{
    // Every phase starts as the 0xFF fill of the registers, so all dark.
    for (auto &phase : shown_)
        phase = latched_;
    board.OnSpiByte([this](std::uint8_t byte) {
        // shift_ holds the last 16 bytes a panel that were sent; the oldest falls off the front,
        // so the first byte of a full load sits at index 0.
        shift_.erase(shift_.begin());
        shift_.push_back(byte);
    });
    board.OnPin(LatchPin, [this](bool high) {
        if (high && !latchHigh_) {
            ++latches_;
            latched_ = shift_;
            Show();
        }
        latchHigh_ = high;
    });
    board.OnPin(PinA, [this](bool high) {
        a_ = high;
        Show();
    });
    board.OnPin(PinB, [this](bool high) {
        b_ = high;
        Show();
    });
    board.OnPin(OutputEnablePin, [this](bool high) {
        // OE high switches the output off; lit cycles run from its falling edge to its rising
        // edge.
        if (high && !outputOff_)
            litCycles_ += board_.Cycle() - litSince_;
        else if (!high && outputOff_)
            litSince_ = board_.Cycle();
        outputOff_ = high;
        Show();
    });
}

std::uint64_t P10Chain::LitCycles() const
{
    return litCycles_ + (outputOff_ ? 0 : board_.Cycle() - litSince_);
}

void P10Chain::Show()
{
    // Called on every latch, A, B and OE change, so the state in force when the output is on is
    // what a phase records; changes while OE is high are not kept.
    if (!outputOff_)
        shown_[(b_ ? 2 : 0) + (a_ ? 1 : 0)] = latched_;
}

TBitImage P10Chain::Lit() const
{
    TBitImage lit;
    lit.SetHeight(16 * down_);
    lit.SetWidth(32 * across_);
    for (int phase = 0; phase < 4; ++phase) {
        for (int panel = 0; panel < across_ * down_; ++panel) {
            for (int sent = 0; sent < 16; ++sent) {
                // A panel's bytes of a phase: per byte column, rows 12, 8, 4 and 0 past the phase.
                const int byteColumn = sent / 4;
                // For phase 1, byte 0 of a column lands on row 13 and byte 3 on row 1.
                const int row = 4 * (3 - sent % 4) + phase;
                const std::uint8_t byte = shown_[phase][static_cast<std::size_t>(16 * panel + sent)];
                for (int bit = 0; bit < 8; ++bit)
                    if (!((byte >> (7 - bit)) & 1))
                        lit.SetPixel(32 * (panel % across_) + 8 * byteColumn + bit, 16 * (panel / across_) + row, 1);
            }
        }
    }
    return lit;
}

SignModel::SignModel(SimulatedBoard &board, const SignChoices &choices, int pictureHeight)
{
    // Max7219 bands are the picture's height over eight; P10 panels down are the sign's rows over
    // 16.
    if (choices.display == SignDisplay::Max7219)
        modules_ = std::make_unique<Max7219Chain>(board, choices.count, pictureHeight / 8);
    else
        panels_ = std::make_unique<P10Chain>(board, choices.count, SignRows(choices, pictureHeight) / 16);
}
