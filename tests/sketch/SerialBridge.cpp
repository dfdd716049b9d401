/*
 * Runs a simulated board on a thread of its own and joins its serial port to a pseudo-terminal.
 * Bytes read from the master go to the board and are counted as messages, and bytes the board
 * sends are queued and written back. The constructor calls attach before the thread starts. From
 * then on the mutex guards the board, the queue and the count, while running_ and quit_ are
 * atomics read without it.
 */
#include "SerialBridge.h"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

SerialBridge::SerialBridge(const std::string &elfPath, SignBoard board,
                           const std::function<void(SimulatedBoard &)> &attach)
    : board_(elfPath, board)
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    portPath_ = ptsname(master_);
    // The terminal passes bytes as they are, and stays open here so that a program closing it leaves
    // the master readable.
    slave_ = open(portPath_.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // Reads on the master return at once when the host has sent nothing, so the loop keeps
    // stepping the board.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    attach(board_);
    // Set after attach, this replaces any serial listener attach gave the board, since the board
    // keeps only one.
    board_.OnSerialByte([this](std::uint8_t byte) { toHost_.push_back(byte); });
    thread_ = std::thread([this] { Run(); });
}

SerialBridge::~SerialBridge()
{
    // The thread stops at the top of its next pass. The descriptors close only after the join,
    // since Run reads and writes the master.
    quit_ = true;
    thread_.join();
    close(slave_);
    close(master_);
}

void SerialBridge::WithBoard(const std::function<void(SimulatedBoard &)> &what)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    what(board_);
}

int SerialBridge::MessagesFromHost()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return messagesFromHost_;
}

void SerialBridge::Run()
{
    using Clock = std::chrono::steady_clock;
    const std::uint64_t step = SimulatedBoard::CyclesPerMillisecond;
    Clock::time_point start = Clock::now();
    std::uint64_t startCycle = 0;
    bool wasRunning = true;
    while (!quit_) {
        if (!running_) {
            wasRunning = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (!wasRunning) {
            // The wall clock ran on while the board stood still: its pace counts from now.
            wasRunning = true;
            start = Clock::now();
            startCycle = board_.Cycle();
        }
        std::uint8_t bytes[512];
        const ssize_t got = read(master_, bytes, sizeof bytes);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (got > 0) {
            board_.SendOverSerial({bytes, bytes + got});
            messagesFromHost_ += static_cast<int>(fromHost_.Feed(bytes, static_cast<std::size_t>(got)).size());
        }
        if (!board_.RunUntil(board_.Cycle() + step))
            return;
        if (!toHost_.empty()) {
            const ssize_t written = write(master_, toHost_.data(), toHost_.size());
            // A partial write drops only what was written; the rest goes out on a later pass.
            if (written > 0)
                toHost_.erase(toHost_.begin(), toHost_.begin() + written);
        }
        // No faster than the wall clock, as a real board.
        const auto due = start + std::chrono::microseconds((board_.Cycle() - startCycle) / (step / 1000));
        // Cycles run since startCycle become microseconds at 16 a microsecond, so 16000 cycles put
        // due 1000 µs after start. A board behind the wall clock does not sleep and catches up.
        if (due > Clock::now())
            std::this_thread::sleep_until(due);
    }
}
