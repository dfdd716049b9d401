// Recovery files made by hand: a checksum computed bit by bit, independently of the program's own,
// so that a test can build a file of any version and layout that is whole.
#pragma once

#include <cstdint>
#include <string>

inline std::uint32_t SlowCrc32(const std::string &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
    }
    return ~crc;
}

// The bytes with their checksum after them, as a recovery file ends.
inline std::string WithChecksum(std::string body)
{
    const std::uint32_t crc = SlowCrc32(body);
    for (int k = 0; k < 4; ++k)
        body.push_back(static_cast<char>((crc >> (8 * k)) & 0xFF));
    return body;
}
