// A serial port set up for the live protocol: raw, 115200 baud, 8N1, no flow control.
#pragma once

#include <string>

class SerialPort {
public:
    // Opens and sets up the device; on failure Descriptor() is -1 and Error() says why (German).
    explicit SerialPort(const std::string &device);
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    // Non-blocking: whoever reads or writes it waits with poll.
    int Descriptor() const { return descriptor_; }
    const std::string &Error() const { return error_; }

private:
    int descriptor_ = -1;
    std::string error_;
};
