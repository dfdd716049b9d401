// An Arduino board simulated by simavr, running a compiled sketch at 16 MHz, with what it sends over
// SPI and its pins handed to the display models.
#pragma once

#include "device/DisplaySketch.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct avr_t;

class SimulatedBoard {
public:
    static constexpr std::uint64_t CyclesPerSecond = 16'000'000;
    static constexpr std::uint64_t CyclesPerMillisecond = CyclesPerSecond / 1000;

    SimulatedBoard(const std::string &elfPath, SignBoard board);
    ~SimulatedBoard();
    SimulatedBoard(const SimulatedBoard &) = delete;
    SimulatedBoard &operator=(const SimulatedBoard &) = delete;

    // Called with each byte the sketch sends over SPI, and with each change of an Arduino pin.
    void OnSpiByte(std::function<void(std::uint8_t)> listener);
    void OnPin(int arduinoPin, std::function<void(bool high)> listener);
    // The serial port at 115200 baud: bytes for the board go in one a byte time apart, as the line
    // carries them; each byte the board sends is handed to the listener.
    void SendOverSerial(const std::vector<std::uint8_t> &bytes);
    void OnSerialByte(std::function<void(std::uint8_t)> listener);
    static constexpr std::uint64_t CyclesPerSerialByte = CyclesPerSecond * 10 / 115200;

    // Runs until the cycle is reached; false when the program crashed or stopped.
    bool RunUntil(std::uint64_t cycle);
    std::uint64_t Cycle() const;
    // Cycles spent in the Timer1 interrupts so far.
    std::uint64_t Timer1Cycles() const { return timer1Cycles_; }

private:
    struct Pin;
    void MoveSpiCompletion();

    avr_t *avr_ = nullptr;
    SignBoard board_;
    std::function<void(std::uint8_t)> spiListener_;
    std::vector<std::unique_ptr<Pin>> pins_;
    bool spiWritten_ = false;
    std::uint64_t spiWrittenAt_ = 0;
    std::uint64_t timer1Cycles_ = 0;
    std::deque<std::uint8_t> serialIn_;
    std::uint64_t nextSerialByte_ = 0;
    std::function<void(std::uint8_t)> serialListener_;

    friend void SpiDataWritten(avr_t *, std::uint16_t, std::uint8_t, void *);
};
