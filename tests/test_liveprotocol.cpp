// The live protocol: messages and their bytes, and the reader finding good messages among bad ones.
#include "device/LiveProtocol.h"

#include <gtest/gtest.h>

#include <string>

using namespace Live;

namespace {

// Narrows each int to a byte by static_cast, so the tests write headers, letters and lengths as
// plain numbers and characters.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (const int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// Hands the whole buffer to the reader in one Feed call and returns only the events of that call.
std::vector<Reader::Event> FeedAll(Reader &reader, const std::vector<std::uint8_t> &bytes)
{
    return reader.Feed(bytes.data(), bytes.size());
}

// Keeps the messages of Found events in their order and drops the reports of bad checksums and
// oversized messages.
std::vector<Message> Found(const std::vector<Reader::Event> &events)
{
    std::vector<Message> found;
    for (const Reader::Event &event : events)
        if (event.kind == Reader::Event::Found)
            found.push_back(event.message);
    return found;
}

// Concatenates the parts in the order given, to build streams with junk in front of a good
// message.
std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(LiveProtocol, Crc8CheckValue)
{
    const std::string check = "123456789";
    // An empty input, even through a null pointer, must give 0x00.
    EXPECT_EQ(Crc8(reinterpret_cast<const std::uint8_t *>(check.data()), check.size()), 0xF4);
    EXPECT_EQ(Crc8(nullptr, 0), 0x00);
}

TEST(LiveProtocol, MessagesAndTheirBytes)
{
    TBitImage picture;
    picture.SetHeight(16);
    picture.SetWidth(4);
    picture.SetPixel(1, 0, 1);  // top row: bit 0 of the first byte
    picture.SetPixel(1, 9, 1);  // row 9: bit 1 of the second byte
    picture.SetPixel(2, 7, 1);  // row 7: bit 7 of the first byte
    struct Case {
        const char *name;
        Message message;
        std::vector<std::uint8_t> head; // the bytes up to the CRC
    };
    // Each head reads: 0x5A 0xA5, the letter, the first argument, a two-byte little-endian payload
    // length, then the payload. For columns, 9 payload bytes are first column 1 (1, 0), count 2
    // (2, 0), height 16, then two bytes per column: 0x01 0x02 for column 1 and 0x80 0x00 for
    // column 2.
    const Case cases[] = {
        {"identify", IdentifyMessage(7), Bytes({0x5A, 0xA5, 'I', 7, 0, 0})},
        {"columns", ColumnsMessage(8, picture, 1, 2),
         Bytes({0x5A, 0xA5, 'F', 8, 9, 0, 1, 0, 2, 0, 16, 0x01, 0x02, 0x80, 0x00})},
        {"brightness", BrightnessMessage(9, 15), Bytes({0x5A, 0xA5, 'B', 9, 1, 0, 15})},
        {"end", EndMessage(255), Bytes({0x5A, 0xA5, 'E', 255, 0, 0})},
        {"acknowledge", AcknowledgeMessage(3, Status::WrongShape), Bytes({0x5A, 0xA5, 'A', 3, 1, 0, 2})},
        {"identity", IdentityMessage(0, {1, 16, 300, 261, "P10"}),
         Bytes({0x5A, 0xA5, 'i', 0, 9, 0, 1, 16, 0x2C, 0x01, 0x05, 0x01, 'P', '1', '0'})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> expected = c.head;
        // The checksum covers everything after the two sync bytes.
        expected.push_back(Crc8(c.head.data() + 2, c.head.size() - 2));
        const std::vector<std::uint8_t> bytes = Encoded(c.message);
        EXPECT_EQ(bytes, expected);
        Reader reader;
        // Reading the encoded bytes must give back exactly this one message.
        EXPECT_EQ(Found(FeedAll(reader, bytes)), std::vector<Message>{c.message});
    }
    EXPECT_EQ(IdentityOf(IdentityMessage(0, {1, 16, 300, 261, "P10"})), (Identity{1, 16, 300, 261, "P10"}));
    EXPECT_EQ(AcknowledgementOf(AcknowledgeMessage(3, Status::BadChecksum), 3), Status::BadChecksum);
    // An acknowledgement counts only for the number it carries: message 3 asked about as 4 gives
    // nothing.
    EXPECT_EQ(AcknowledgementOf(AcknowledgeMessage(3, Status::Taken), 4), std::nullopt);
    // 64 columns of 32 rows take 4 bytes each: 5 + 64 × 4 = 261, the 5 being first column, count
    // and height.
    EXPECT_EQ(ColumnsThatFit(261, 32), 64);
}

// Whatever comes before it, the reader finds the good message, once, and tells of the bad ones.
TEST(LiveProtocol, TheReaderFindsTheGoodMessage)
{
    TBitImage picture;
    picture.SetWidth(8);
    picture.SetPixel(3, 3, 1);
    const Message good = ColumnsMessage(42, picture, 0, 8);
    const std::vector<std::uint8_t> bytes = Encoded(good);
    std::vector<std::uint8_t> corrupted = Encoded(ColumnsMessage(41, picture, 0, 8));
    // Byte 10 is the height field, so the checksum no longer matches.
    corrupted[10] ^= 0x10;
    // Nine bytes: the header claims a 9-byte payload but only three of it follow.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 9);
    // A claimed length of 0xFFFF is over the 1000-byte limit the readers below are given.
    const std::vector<std::uint8_t> oversized = Bytes({0x5A, 0xA5, 'F', 40, 0xFF, 0xFF, 1, 2, 3});
    struct Case {
        const char *name;
        std::vector<std::uint8_t> before;
        int badChecksums, tooLarge;
    };
    // The noise holds a 0x5A 0x5A pair that is no message start and ends in a lone 0x5A just
    // before the good message's own.
    const Case cases[] = {
        {"noise", Bytes({0x00, 0x5A, 0x5A, 0xA4, 0xA5, 0x13, 0x5A}), 0, 0},
        {"a message broken off", cut, 1, 0},
        {"a corrupted message", corrupted, 1, 0},
        {"an oversized message", oversized, 0, 1},
        {"all of them", Joined({oversized, cut, corrupted, Bytes({0x5A})}), 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> stream = Joined({c.before, bytes});
        // At once, and a byte at a time.
        for (const bool byByte : {false, true}) {
            Reader reader(1000);
            std::vector<Reader::Event> events;
            if (byByte) {
                // Byte-by-byte feeding must give the same events, so the reader keeps a half-read
                // message between Feed calls.
                for (const std::uint8_t byte : stream)
                    for (const Reader::Event &event : reader.Feed(&byte, 1))
                        events.push_back(event);
            } else {
                events = FeedAll(reader, stream);
            }
            EXPECT_EQ(Found(events), std::vector<Message>{good});
            EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                    [](const Reader::Event &e) { return e.kind == Reader::Event::BadChecksum; }),
                      c.badChecksums);
            EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                    [](const Reader::Event &e) { return e.kind == Reader::Event::TooLarge; }),
                      c.tooLarge);
        }
    }
    // A message sent twice is found twice; one broken off by a pause is forgotten.
    Reader reader;
    EXPECT_EQ(Found(FeedAll(reader, Joined({bytes, bytes}))).size(), 2u);
    FeedAll(reader, cut);
    // Without Drop, the good bytes would be read as the rest of the cut message.
    reader.Drop();
    EXPECT_EQ(Found(FeedAll(reader, bytes)), std::vector<Message>{good});
}
