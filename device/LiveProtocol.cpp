/*
 * Builds and reads the live protocol's messages. Encoded frames a Message with the marks, the
 * length and the CRC. Reader::Feed keeps unused bytes between calls and cuts complete messages out
 * of them. The remaining functions build each message type's payload or read it back, all with
 * 16-bit words written low byte first through PutWord and WordAt, so host and board lay bytes out
 * alike.
 */
#include "device/LiveProtocol.h"

#include <algorithm>

namespace Live {

namespace {

// Little-endian and truncated to 16 bits: 0x1234 gives 34 12, and anything above 0xFFFF loses its
// high bits.
void PutWord(std::vector<std::uint8_t> &bytes, int value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Reads the bytes at at and at + 1; the caller must make sure both exist.
int WordAt(const std::vector<std::uint8_t> &bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

Message Made(Type type, std::uint8_t sequence, std::vector<std::uint8_t> payload = {})
{
    return {static_cast<std::uint8_t>(type), sequence, std::move(payload)};
}

} // namespace

// Shifts the most significant bit out first, with no final XOR. The single byte 01 gives 07: on
// the eighth step the top bit leaves and the polynomial is XORed in.
std::uint8_t Crc8(const std::uint8_t *bytes, std::size_t count)
{
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint8_t>((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

std::vector<std::uint8_t> Encoded(const Message &message)
{
    std::vector<std::uint8_t> bytes{FirstMark, SecondMark, message.type, message.sequence};
    PutWord(bytes, static_cast<int>(message.payload.size()));
    bytes.insert(bytes.end(), message.payload.begin(), message.payload.end());
    // The checksum skips the two marks. An Identify with no payload is 5A A5, 'I', the sequence,
    // 00 00 and the CRC: seven bytes, FramingBytes.
    bytes.push_back(Crc8(bytes.data() + 2, bytes.size() - 2));
    return bytes;
}

Reader::Reader(std::size_t mostPayload) : mostPayload_(mostPayload) {}

std::vector<Reader::Event> Reader::Feed(const std::uint8_t *bytes, std::size_t count)
{
    // Bytes kept from earlier calls come first, so a message split across reads is joined again.
    pending_.insert(pending_.end(), bytes, bytes + count);
    std::vector<Event> events;
    std::size_t start = 0;
    while (true) {
        // With no mark left, start lands at the end, and the erase below clears everything.
        const auto mark = std::find(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end(), FirstMark);
        start = static_cast<std::size_t>(mark - pending_.begin());
        // A header not yet complete stays buffered and waits for more bytes.
        if (pending_.size() - start < HeaderBytes)
            break;
        // A lone first mark is skipped by one byte only, since the next byte may itself begin a
        // message.
        if (pending_[start + 1] != SecondMark) {
            ++start;
            continue;
        }
        const std::uint8_t type = pending_[start + 2];
        const std::uint8_t sequence = pending_[start + 3];
        const std::size_t length = static_cast<std::size_t>(WordAt(pending_, start + 4));
        // A length too large is reported at once, without waiting for its body, and the search
        // goes on after the first mark.
        if (length > mostPayload_) {
            events.push_back({Event::TooLarge, Message{type, sequence, {}}});
            ++start;
            continue;
        }
        if (pending_.size() - start < HeaderBytes + length + 1)
            break;
        const std::uint8_t *body = pending_.data() + start + 2;
        // After a bad checksum the search moves on by one byte, not past the announced length, so
        // a good message inside the corrupt span is still found.
        if (Crc8(body, 4 + length) != body[4 + length]) {
            events.push_back({Event::BadChecksum, Message{type, sequence, {}}});
            ++start;
            continue;
        }
        events.push_back({Event::Found, Message{type, sequence, {body + 4, body + 4 + length}}});
        start += HeaderBytes + length + 1;
    }
    // What remains begins at a first mark: a message not yet complete.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
    return events;
}

Message IdentifyMessage(std::uint8_t sequence) { return Made(Type::Identify, sequence); }

Message IdentityMessage(std::uint8_t sequence, const Identity &identity)
{
    // Version and rows take one byte each, and the display name runs to the payload's end with no
    // length.
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(identity.version),
                                      static_cast<std::uint8_t>(identity.rows)};
    PutWord(payload, identity.columns);
    PutWord(payload, identity.mostPayload);
    payload.insert(payload.end(), identity.display.begin(), identity.display.end());
    return Made(Type::Identity, sequence, std::move(payload));
}

std::optional<Identity> IdentityOf(const Message &message)
{
    // Needs the six fixed bytes; the name may be empty.
    if (message.type != static_cast<std::uint8_t>(Type::Identity) || message.payload.size() < 6)
        return std::nullopt;
    Identity identity;
    identity.version = message.payload[0];
    identity.rows = message.payload[1];
    identity.columns = WordAt(message.payload, 2);
    identity.mostPayload = WordAt(message.payload, 4);
    identity.display.assign(message.payload.begin() + 6, message.payload.end());
    return identity;
}

Message ColumnsMessage(std::uint8_t sequence, const TBitImage &picture, int first, int count)
{
    std::vector<std::uint8_t> payload;
    PutWord(payload, first);
    PutWord(payload, count);
    payload.push_back(static_cast<std::uint8_t>(picture.Height()));
    // Each column's word goes out low byte first, so byte 0 holds rows 0 to 7.
    for (int x = first; x < first + count; ++x) {
        const std::uint32_t word = picture.Word(x);
        for (int byte = 0; byte < BytesPerColumn(picture.Height()); ++byte)
            payload.push_back(static_cast<std::uint8_t>(word >> (8 * byte)));
    }
    return Made(Type::Columns, sequence, std::move(payload));
}

// Subtracts the five header bytes that ColumnsMessage writes: at 37 payload bytes and eight rows,
// 32 columns fit. The result is never negative.
int ColumnsThatFit(int mostPayload, int rows) { return std::max(0, (mostPayload - 5) / BytesPerColumn(rows)); }

Message BrightnessMessage(std::uint8_t sequence, int brightness)
{
    return Made(Type::Brightness, sequence, {static_cast<std::uint8_t>(brightness)});
}

Message EndMessage(std::uint8_t sequence) { return Made(Type::End, sequence); }

Message AcknowledgeMessage(std::uint8_t sequence, Status status)
{
    return Made(Type::Acknowledge, sequence, {static_cast<std::uint8_t>(status)});
}

std::optional<Status> AcknowledgementOf(const Message &message, std::uint8_t sequence)
{
    // Accepts only an acknowledgement of this sequence number with one status byte among the known
    // statuses 0 to 3.
    if (message.type != static_cast<std::uint8_t>(Type::Acknowledge) || message.sequence != sequence ||
        message.payload.size() != 1 || message.payload[0] > static_cast<std::uint8_t>(Status::UnknownType))
        return std::nullopt;
    return static_cast<Status>(message.payload[0]);
}

std::string StatusText(Status status)
{
    switch (status) {
    case Status::Taken:
        return "übernommen";
    case Status::BadChecksum:
        return "die Prüfsumme stimmte nicht";
    case Status::WrongShape:
        return "die Anzeige kann so viele Spalten oder Zeilen nicht zeigen";
    case Status::UnknownType:
        return "das Programm auf dem Board kennt diese Nachricht nicht";
    }
    return {};
}

} // namespace Live
