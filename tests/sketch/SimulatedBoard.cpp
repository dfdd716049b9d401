/*
 * Wraps a simavr core loaded with a compiled program and turns what it does into callbacks. A
 * write hook on SPDR reports SPI bytes, and IRQ notifications report port pin changes and UART
 * output. RunUntil steps the core and feeds queued serial input at the line's pace. It also moves
 * simavr's fixed SPI byte time to the one the SPI registers select, and counts cycles spent in
 * Timer1 interrupts. Pin listeners live in pins_ behind unique_ptr, so the addresses handed to
 * simavr stay fixed as the vector grows.
 */
#include "SimulatedBoard.h"

#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_io.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The data addresses of the SPI registers, the same on both chips.
constexpr avr_io_addr_t SpcrAddress = 0x4C;
constexpr avr_io_addr_t SpsrAddress = 0x4D;
constexpr avr_io_addr_t SpdrAddress = 0x4E;
// simavr 1.6 ends every SPI byte 100 µs after it was written, whatever the clock.
constexpr std::uint64_t SimavrSpiByteCycles = 1600;

struct PortBit {
    char port;
    int bit;
};

// Only pins 6 to 10 are modelled. Any other throws before OnPin registers anything.
PortBit PortBitOf(SignBoard board, int arduinoPin)
{
    const bool mega = board == SignBoard::Mega2560;
    switch (arduinoPin) {
    case 6: return mega ? PortBit{'H', 3} : PortBit{'D', 6};
    case 7: return mega ? PortBit{'H', 4} : PortBit{'D', 7};
    case 8: return mega ? PortBit{'H', 5} : PortBit{'B', 0};
    case 9: return mega ? PortBit{'H', 6} : PortBit{'B', 1};
    case 10: return mega ? PortBit{'B', 4} : PortBit{'B', 2};
    default: throw std::invalid_argument("pin not modelled");
    }
}

bool IsTimer1Vector(SignBoard board, int vector)
{
    return board == SignBoard::Mega2560 ? vector == 17 || vector == 18 : vector == 11 || vector == 12;
}

// Given to the core as its sleep hook; it returns at once, and pacing against real time is left to
// the caller.
void SleepNot(avr_t *, avr_cycle_count_t) {}

} // namespace

#ifdef __SANITIZE_ADDRESS__
// simavr keeps what it read of a program and its own parts to the end: no leak of ours. Said here,
// since the tests' environment does not reach every runner.
extern "C" const char *__lsan_default_suppressions() { return "leak:libsimavr.so\n"; }
#endif

struct SimulatedBoard::Pin {
    std::function<void(bool)> listener;
    static void Changed(avr_irq_t *, std::uint32_t value, void *param)
    {
        // Any nonzero level counts as high.
        static_cast<Pin *>(param)->listener(value != 0);
    }
};

void SpiDataWritten(avr_t *avr, std::uint16_t, std::uint8_t value, void *param)
{
    auto *board = static_cast<SimulatedBoard *>(param);
    // Only marks the write and its cycle; RunUntil moves the completion once avr_run returns.
    board->spiWritten_ = true;
    board->spiWrittenAt_ = avr->cycle;
    if (board->spiListener_)
        board->spiListener_(value);
}

SimulatedBoard::SimulatedBoard(const std::string &elfPath, SignBoard board) : board_(board)
{
    elf_firmware_t firmware{};
    if (elf_read_firmware(elfPath.c_str(), &firmware) != 0)
        throw std::runtime_error("cannot read " + elfPath);
    avr_ = avr_make_mcu_by_name(board == SignBoard::Mega2560 ? "atmega2560" : "atmega328p");
    if (!avr_)
        throw std::runtime_error("simavr knows no such chip");
    avr_init(avr_);
    // The cycle counts used throughout, serial byte times included, rest on this 16 MHz.
    avr_->frequency = CyclesPerSecond;
    avr_->log = 0;
    avr_load_firmware(avr_, &firmware);
    avr_->sleep = SleepNot;
    avr_register_io_write(avr_, SpdrAddress, SpiDataWritten, this);
    // Nothing the board sends is printed, and a board waiting for serial bytes is never put to sleep.
    std::uint32_t flags = 0;
    avr_ioctl(avr_, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    flags &= ~std::uint32_t(AVR_UART_FLAG_STDIO | AVR_UART_FLAG_POLL_SLEEP);
    avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(
        avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
        [](avr_irq_t *, std::uint32_t value, void *param) {
            auto *board = static_cast<SimulatedBoard *>(param);
            // With no listener, bytes from the board are dropped.
            if (board->serialListener_)
                board->serialListener_(static_cast<std::uint8_t>(value));
        },
        this);
}

SimulatedBoard::~SimulatedBoard()
{
    avr_terminate(avr_);
    free(avr_);
}

void SimulatedBoard::OnSpiByte(std::function<void(std::uint8_t)> listener) { spiListener_ = std::move(listener); }

void SimulatedBoard::OnPin(int arduinoPin, std::function<void(bool high)> listener)
{
    const PortBit place = PortBitOf(board_, arduinoPin);
    // A unique_ptr keeps the Pin's address stable as pins_ grows, since simavr holds that pointer.
    pins_.push_back(std::make_unique<Pin>(Pin{std::move(listener)}));
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(place.port), place.bit), Pin::Changed,
                            pins_.back().get());
}

std::uint64_t SimulatedBoard::Cycle() const { return avr_->cycle; }

void SimulatedBoard::SendOverSerial(const std::vector<std::uint8_t> &bytes)
{
    // CyclesPerSerialByte is 160000000 / 115200 = 1388 cycles. A burst into an empty queue starts
    // one byte time from now, or later if the last byte's slot is still ahead. Bytes added to a
    // non-empty queue keep the running schedule.
    if (serialIn_.empty())
        nextSerialByte_ = std::max(nextSerialByte_, avr_->cycle + CyclesPerSerialByte);
    serialIn_.insert(serialIn_.end(), bytes.begin(), bytes.end());
}

void SimulatedBoard::OnSerialByte(std::function<void(std::uint8_t)> listener) { serialListener_ = std::move(listener); }

// A byte takes eight SPI clocks: the clock is F_CPU / 4, 16, 64 or 128 by SPR1:SPR0, doubled by SPI2X.
void SimulatedBoard::MoveSpiCompletion()
{
    static constexpr int Dividers[] = {4, 16, 64, 128};
    const std::uint8_t spcr = avr_->data[SpcrAddress];
    const std::uint8_t spsr = avr_->data[SpsrAddress];
    // SPR1:SPR0 = 0 with SPI2X gives 8 × 4 / 2 = 16 cycles; SPR1:SPR0 = 3 without it gives 1024.
    const std::uint64_t byteCycles = 8u * Dividers[spcr & 3] / ((spsr & 1) ? 2 : 1);
    // The timer simavr set for the byte is found by its due cycle, 1600 past the write. Only the
    // first match is moved. If the real byte time has already passed, the timer ends after one
    // cycle.
    for (avr_cycle_timer_slot_p slot = avr_->cycle_timers.timer; slot; slot = slot->next) {
        if (slot->when != spiWrittenAt_ + SimavrSpiByteCycles)
            continue;
        const avr_cycle_timer_t timer = slot->timer;
        void *param = slot->param;
        avr_cycle_timer_cancel(avr_, timer, param);
        const std::uint64_t passed = avr_->cycle - spiWrittenAt_;
        avr_cycle_timer_register(avr_, passed < byteCycles ? byteCycles - passed : 1, timer, param);
        return;
    }
}

bool SimulatedBoard::RunUntil(std::uint64_t cycle)
{
    while (avr_->cycle < cycle) {
        const std::uint64_t before = avr_->cycle;
        // Taken before the run, so the cycles of this avr_run count only when a Timer1 vector was
        // on top of the interrupt stack as it began.
        const bool inTimer1 = avr_->interrupts.running_ptr > 0 &&
                              IsTimer1Vector(board_, avr_->interrupts.running[avr_->interrupts.running_ptr - 1]->vector);
        const int state = avr_run(avr_);
        if (state == cpu_Done || state == cpu_Crashed)
            return false;
        if (inTimer1)
            timer1Cycles_ += avr_->cycle - before;
        if (spiWritten_) {
            spiWritten_ = false;
            MoveSpiCompletion();
        }
        // At most one byte goes in a pass, and the next slot moves on by one byte time.
        if (!serialIn_.empty() && avr_->cycle >= nextSerialByte_) {
            avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), serialIn_.front());
            serialIn_.pop_front();
            nextSerialByte_ += CyclesPerSerialByte;
        }
    }
    return true;
}
