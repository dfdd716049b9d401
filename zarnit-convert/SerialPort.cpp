// The serial port through termios.
#include "zarnit-convert/SerialPort.h"

#include "device/LiveProtocol.h"
#include "formats/SafeFileWrite.h"

#include <cerrno>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

static_assert(Live::Baud == 115200, "the port's speed is B115200");

std::string PortReason(int error)
{
    switch (error) {
    case ENOTTY:
        return "das ist keine serielle Schnittstelle";
    case EBUSY:
        return "die Schnittstelle ist belegt";
    default:
        return SystemReason(error);
    }
}

// Raw bytes both ways; CLOCAL, as a board's port has no carrier to wait for.
bool SetUp(int descriptor)
{
    termios line{};
    if (::tcgetattr(descriptor, &line) != 0)
        return false;
    ::cfmakeraw(&line);
    line.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    line.c_cflag |= CLOCAL | CREAD;
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (::cfsetispeed(&line, B115200) != 0 || ::cfsetospeed(&line, B115200) != 0 ||
        ::tcsetattr(descriptor, TCSANOW, &line) != 0)
        return false;
    // What came before the port was opened belongs to no question of ours.
    return ::tcflush(descriptor, TCIOFLUSH) == 0;
}

} // namespace

SerialPort::SerialPort(const std::string &device)
{
    // Without O_NONBLOCK the open would wait for a carrier that a board never gives.
    descriptor_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ >= 0 && SetUp(descriptor_))
        return;
    error_ = PortReason(errno);
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

SerialPort::~SerialPort()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}
