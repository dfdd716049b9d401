// The live protocol between Zarnit and the display program on a board, over a serial line at
// 115200 baud, 8N1. A message is 5A A5, its type, a sequence number, the payload's length (two bytes,
// little-endian), the payload and a CRC-8 (polynomial 0x07, start 0) over type to payload. The board
// answers every message with an acknowledgement of the same sequence number.
#pragma once

#include "model/TBitImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Live {

constexpr int Baud = 115200;
constexpr std::uint8_t Version = 1;
constexpr std::uint8_t FirstMark = 0x5A, SecondMark = 0xA5;
constexpr std::size_t HeaderBytes = 6; // marks, type, sequence, length
constexpr std::size_t FramingBytes = HeaderBytes + 1;

enum class Type : std::uint8_t {
    Identify = 'I',    // host: who is there?
    Identity = 'i',    // board: version, rows, columns, largest payload, display name
    Columns = 'F',     // host: columns to show
    Brightness = 'B',  // host: 0 to 15
    End = 'E',         // host: the live view ends, the stored document plays again
    Acknowledge = 'A', // board: sequence number and status
    Hello = 'h',       // board: ready after a reset
};

enum class Status : std::uint8_t { Taken = 0, BadChecksum = 1, WrongShape = 2, UnknownType = 3 };

struct Message {
    std::uint8_t type = 0;
    std::uint8_t sequence = 0;
    std::vector<std::uint8_t> payload;

    bool operator==(const Message &other) const
    {
        return type == other.type && sequence == other.sequence && payload == other.payload;
    }
};

std::uint8_t Crc8(const std::uint8_t *bytes, std::size_t count);
// The message's bytes on the line.
std::vector<std::uint8_t> Encoded(const Message &message);

// Finds messages in the bytes that come in, whatever came before: noise, a message broken off, a
// corrupted or doubled one. A candidate that fails its checksum or announces more than the reader
// takes is reported, and the search goes on from the byte after its first mark.
class Reader {
public:
    explicit Reader(std::size_t mostPayload = 0xFFFF);

    struct Event {
        enum Kind { Found, BadChecksum, TooLarge } kind = Found;
        Message message; // with BadChecksum and TooLarge only its type and sequence
    };
    std::vector<Event> Feed(const std::uint8_t *bytes, std::size_t count);
    // Forgets a message begun: after a pause of the line.
    void Drop() { pending_.clear(); }

private:
    std::size_t mostPayload_;
    std::vector<std::uint8_t> pending_;
};

// What the board said of itself.
struct Identity {
    int version = 0;
    int rows = 0;
    int columns = 0;
    int mostPayload = 0;
    std::string display;

    bool operator==(const Identity &other) const
    {
        return version == other.version && rows == other.rows && columns == other.columns &&
               mostPayload == other.mostPayload && display == other.display;
    }
};

Message IdentifyMessage(std::uint8_t sequence);
Message IdentityMessage(std::uint8_t sequence, const Identity &identity);
std::optional<Identity> IdentityOf(const Message &message);

// Columns first to first + count - 1 of the picture, whatever the text options are: the first column
// and the count (two bytes each), the rows (one), then each column's rows / 8 bytes, bit 0 of a byte
// being its top row.
Message ColumnsMessage(std::uint8_t sequence, const TBitImage &picture, int first, int count);
// The payload of the columns that fit into so many payload bytes.
int ColumnsThatFit(int mostPayload, int rows);

Message BrightnessMessage(std::uint8_t sequence, int brightness);
Message EndMessage(std::uint8_t sequence);

Message AcknowledgeMessage(std::uint8_t sequence, Status status);
// The status a board answered to the message of that sequence number; nothing for another message.
std::optional<Status> AcknowledgementOf(const Message &message, std::uint8_t sequence);

// Why the board refused or failed (German, UTF-8).
std::string StatusText(Status status);

} // namespace Live
