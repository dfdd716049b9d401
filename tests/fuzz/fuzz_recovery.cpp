// Fuzz target: arbitrary bytes read as a recovery file. It must never crash; bytes it accepts must
// give a whole document (1 to 1000 frames of one width, durations and the current frame in range),
// and writing that document again must give the very same bytes, since the layout has one spelling
// (a file of an older version is written anew in this one, and reads back to the same document).
#include "formats/RecoveryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

RecoveryRecord ReadBack(const std::string &bytes)
{
    RecoveryRecord record;
    if (!DecodeRecovery(bytes, record).reason.empty())
        std::abort();
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    RecoveryRecord record;
    if (!DecodeRecovery(bytes, record).reason.empty()) {
        if (!record.frames.empty())
            std::abort();
        return 0;
    }
    if (record.frames.empty() || record.frames.size() > static_cast<std::size_t>(MostFrames) ||
        record.currentFrame < 0 || record.currentFrame >= static_cast<int>(record.frames.size()))
        std::abort();
    for (const Frame &frame : record.frames)
        if (frame.picture.Width() != record.frames.front().picture.Width() ||
            frame.duration < Frame::MinDuration || frame.duration > Frame::MaxDuration)
            std::abort();
    const std::string written = EncodeRecovery(record);
    if (bytes[8] == RecoveryFormatVersion ? written != bytes : EncodeRecovery(ReadBack(written)) != written)
        std::abort();
    return 0;
}
