// A simulated board running on a thread of its own at the pace of the clock on the wall, its serial
// port on a pseudo-terminal, so that a program opens it as it would open a board's port.
#pragma once

#include "SimulatedBoard.h"
#include "device/LiveProtocol.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class SerialBridge {
public:
    // attach sets up what watches the board (a display model) before it runs.
    SerialBridge(const std::string &elfPath, SignBoard board, const std::function<void(SimulatedBoard &)> &attach);
    ~SerialBridge();
    SerialBridge(const SerialBridge &) = delete;
    SerialBridge &operator=(const SerialBridge &) = delete;

    // The terminal a program opens as the board's port.
    const std::string &PortPath() const { return portPath_; }
    // Halts the board, as if it were switched off, and runs it on again.
    void Halt() { running_ = false; }
    void Resume() { running_ = true; }
    // Runs what with the board standing still between two of its steps.
    void WithBoard(const std::function<void(SimulatedBoard &)> &what);
    // The messages the program on the other end sent so far, whole or not.
    int MessagesFromHost();

private:
    void Run();

    SimulatedBoard board_;
    int master_ = -1, slave_ = -1;
    std::string portPath_;
    std::vector<std::uint8_t> toHost_;
    Live::Reader fromHost_;
    int messagesFromHost_ = 0;
    std::mutex mutex_;
    std::atomic<bool> running_{true}, quit_{false};
    std::thread thread_;
};
