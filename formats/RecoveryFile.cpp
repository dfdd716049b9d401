// The recovery file's layout: a fixed header, the file path, what opening changed of the file (from
// version 2 on), the pictures' height (from version 3 on; 32 before), the frames as packed columns,
// and a CRC-32 over everything before it, all numbers little-endian.
#include "formats/RecoveryFile.h"

#include "model/PackedColumns.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view Magic = "ZARNITWH";
// The sizes below count HeaderBytes as all the fixed fields written before the path: magic,
// version, options, state, time, width, frame count, current frame and path length.
constexpr std::size_t HeaderBytes = RecoveryHeaderBytes;
constexpr std::size_t ChecksumBytes = RecoveryChecksumBytes;

// The decoder refuses an options byte with any bit above these four (mask 0x0F) and a state byte
// with any bit above these two (mask 0x03).
enum OptionBit : std::uint8_t { Mirror = 1, Trim = 2, MirrorBits = 4, ColumnOrder = 8 };
enum StateBit : std::uint8_t { Modified = 1, Unkept = 2 };

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The CRC-32 of zip and PNG.
std::uint32_t Crc32(std::string_view bytes)
{
    // A function-local static, so the table is built once, on the first call.
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes the value's low bytes at the place and returns the place after them.
char *Put(char *at, std::uint64_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        *at++ = static_cast<char>((value >> (8 * k)) & 0xFF);
    return at;
}

// Reads numbers from the front of the bytes; the caller has made sure they are there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // The first byte is the lowest; for example, the bytes 0x34 0x12 taken with count 2 give
    // 0x1234. Nothing checks the length here, which is why DecodeRecovery checks the sizes before
    // reading.
    std::uint64_t Take(int count)
    {
        std::uint64_t value = 0;
        for (int k = 0; k < count; ++k)
            value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[at_ + static_cast<std::size_t>(k)])}
                     << (8 * k);
        at_ += static_cast<std::size_t>(count);
        return value;
    }
    std::string_view TakeBytes(std::size_t count)
    {
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace

std::string EncodeRecovery(const RecoveryRecord &record)
{
    // The frames must not be empty, and every frame is written with the first frame's width and
    // read back with the first frame's height, since only those are stored.
    const int width = record.frames.front().picture.Width();
    // Each frame takes 2 bytes of duration and 4 per column; for example, width 100 gives 402
    // bytes.
    const std::size_t frameBytes = 2 + 4 * static_cast<std::size_t>(width);
    // The size is fixed up front: 2 bytes for the length of the opening changes, 1 for the height,
    // then the frames and the checksum. It must equal what the Put calls below write, or the
    // checksum lands in the wrong place.
    std::string out(HeaderBytes + record.filePath.size() + 2 + record.openingChanges.size() + 1 +
                        record.frames.size() * frameBytes + ChecksumBytes,
                    '\0');
    char *at = out.data();
    at = std::copy(Magic.begin(), Magic.end(), at);
    at = Put(at, RecoveryFormatVersion, 2);
    const DataOptions &o = record.options;
    at = Put(at,
             (o.mirror ? Mirror : 0) | (o.trim ? Trim : 0) | (o.mirrorBits ? MirrorBits : 0) |
                 (o.columnOrder ? ColumnOrder : 0),
             1);
    at = Put(at, (record.modified ? Modified : 0) | (record.unkept ? Unkept : 0), 1);
    // The time is stored as its 64-bit two's complement, and the decoder casts it back to
    // std::int64_t, so negative times survive.
    at = Put(at, static_cast<std::uint64_t>(record.changedAtMs), 8);
    at = Put(at, static_cast<std::uint64_t>(width), 2);
    at = Put(at, record.frames.size(), 2);
    at = Put(at, static_cast<std::uint64_t>(record.currentFrame), 2);
    at = Put(at, record.filePath.size(), 2);
    at = std::copy(record.filePath.begin(), record.filePath.end(), at);
    at = Put(at, record.openingChanges.size(), 2);
    at = std::copy(record.openingChanges.begin(), record.openingChanges.end(), at);
    at = Put(at, static_cast<std::uint64_t>(record.frames.front().picture.Height()), 1);
    for (const Frame &frame : record.frames) {
        at = Put(at, static_cast<std::uint64_t>(frame.duration), 2);
        const PackedColumns packed(frame.picture);
        for (int x = 0; x < width; ++x)
            at = Put(at, packed.Word(x), 4);
    }
    // The CRC covers every byte before the last four and is written into them.
    Put(at, Crc32(std::string_view(out.data(), out.size() - ChecksumBytes)), 4);
    return out;
}

RecoveryRefusal DecodeRecovery(std::string_view bytes, RecoveryRecord &record)
{
    // The magic is tested before anything else, so any other file gets its own message rather than
    // a length or checksum complaint.
    if (bytes.size() < Magic.size() || bytes.substr(0, Magic.size()) != Magic)
        return {"das ist keine Wiederherstellungsdatei"};
    // These are the least bytes from which both the version and the checksum can be read.
    if (bytes.size() < Magic.size() + 2 + ChecksumBytes)
        return {"die Datei ist unvollständig"};
    Reader header(bytes.substr(Magic.size()));
    const auto version = static_cast<int>(header.Take(2));
    if (version < 1)
        return {"ihr Format " + std::to_string(version) + " gibt es nicht"};
    // Every version ends in the checksum: a file of a newer one is told whole from a damaged one.
    const std::string_view body = bytes.substr(0, bytes.size() - ChecksumBytes);
    // The checksum is tested before the version, so a file is reported as newer only when it is
    // whole.
    if (Reader(bytes.substr(body.size())).Take(4) != Crc32(body))
        return {"die Prüfsumme stimmt nicht: die Datei ist unvollständig oder beschädigt"};
    if (version > RecoveryFormatVersion)
        return {"sie stammt von einer neueren Version (Format " + std::to_string(version) + ")", true};
    // The fixed fields are read only once the version is known to be this code's or older.
    if (bytes.size() < HeaderBytes + ChecksumBytes)
        return {"die Datei ist unvollständig"};

    Reader in(body.substr(Magic.size() + 2));
    const auto options = static_cast<std::uint8_t>(in.Take(1));
    const auto state = static_cast<std::uint8_t>(in.Take(1));
    const auto changedAt = static_cast<std::int64_t>(in.Take(8));
    const auto width = static_cast<int>(in.Take(2));
    const auto frames = static_cast<int>(in.Take(2));
    const auto current = static_cast<int>(in.Take(2));
    const auto pathBytes = static_cast<std::size_t>(in.Take(2));
    // current is read from 2 unsigned bytes and so is never negative; only its upper bound needs a
    // test.
    if ((options & ~0x0F) != 0 || (state & ~0x03) != 0 || width < TBitImage::MinWidth ||
        width > TBitImage::MaxWidth || frames < 1 || frames > MostFrames || current >= frames ||
        pathBytes > MostRecoveryPathBytes)
        return {"ihre Kopfdaten sind ungültig"};
    const std::size_t frameBytes = 2 + 4 * static_cast<std::size_t>(width);
    // Version 1 has no account of what opening changed.
    std::size_t changesBytes = 0;
    // This is the offset in the body just past the path: the changes' length in version 2 and
    // later, the height byte in version 3, or the first frame in version 1.
    const std::size_t changesAt = HeaderBytes + pathBytes;
    if (version >= 2) {
        // Reader checks nothing, so the 2 bytes of the length must exist before they are taken.
        if (body.size() < changesAt + 2)
            return {"ihre Länge passt nicht zu ihren Kopfdaten"};
        changesBytes = static_cast<std::size_t>(Reader(body.substr(changesAt)).Take(2));
        if (changesBytes > MostRecoveryChangesBytes)
            return {"ihre Kopfdaten sind ungültig"};
    }
    const std::size_t heightBytes = version >= 3 ? 1 : 0;
    // The length must match exactly; for example, version 3 with a path of 10 bytes, 5 bytes of
    // changes, width 100 and 2 frames needs HeaderBytes + 10 + 2 + 5 + 1 + 2 × 402.
    if (body.size() != changesAt + (version >= 2 ? 2 + changesBytes : 0) + heightBytes +
                           static_cast<std::size_t>(frames) * frameBytes)
        return {"ihre Länge passt nicht zu ihren Kopfdaten"};

    // The file is read into a fresh record that is moved into the caller's only at the end, so any
    // refusal leaves the caller's record as it was.
    RecoveryRecord read;
    read.filePath = std::string(in.TakeBytes(pathBytes));
    if (version >= 2)
        read.openingChanges = std::string(in.TakeBytes(static_cast<std::size_t>(in.Take(2))));
    // Pictures were 32 rows high before the height was kept.
    const int height = version >= 3 ? static_cast<int>(in.Take(1)) : TBitImage::MaxHeight;
    if (!TBitImage::IsHeight(height))
        return {"ihre Kopfdaten sind ungültig"};
    read.frames.resize(static_cast<std::size_t>(frames));
    // The buffer is filled anew for each frame from the frame's width × 4 bytes.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width));
    for (Frame &frame : read.frames) {
        frame.duration = static_cast<int>(in.Take(2));
        // A single bad duration refuses the whole file, and the frames read so far are dropped
        // with read.
        if (!Frame::IsDuration(frame.duration))
            return {"eine Bilddauer liegt außerhalb von 10 bis 10000 ms"};
        for (std::uint32_t &word : words)
            word = static_cast<std::uint32_t>(in.Take(4));
        PackedColumns(words, height).RestoreInto(frame.picture);
    }
    read.currentFrame = current;
    // The order must match DataOptions' field order and the bits the encoder sets: mirror, trim,
    // mirrorBits, columnOrder.
    read.options = {(options & Mirror) != 0, (options & Trim) != 0, (options & MirrorBits) != 0,
                    (options & ColumnOrder) != 0};
    read.modified = (state & Modified) != 0;
    read.unkept = (state & Unkept) != 0;
    read.changedAtMs = changedAt;
    record = std::move(read);
    return {};
}
