// The recovery file: the whole document as it stood at its last change, kept on disk while the
// program runs so that a crash loses nothing. Both the writer and the reader live here; the file's
// layout is described in the README.
#pragma once

#include "model/DataOptions.h"
#include "model/Frame.h"

#include <cstdint>
#include <string>
#include <string_view>

struct RecoveryRecord {
    Frames frames; // 1 to MostFrames, all of one width and height
    int currentFrame = 0;
    DataOptions options;
    std::string filePath;         // UTF-8; empty when the work belongs to no file
    std::string openingChanges;   // UTF-8: what opening changed of that file; empty when nothing
    bool modified = false;        // differs from what the file holds
    bool unkept = false;          // differs from what was last opened, saved or exported
    std::int64_t changedAtMs = 0; // the last change, milliseconds since 1970 UTC
};

// The version this program writes and the newest it reads; it reads versions 1 and 2 too, whose
// pictures are 32 rows high.
constexpr int RecoveryFormatVersion = 3;
// A longer file path, or a longer account of what opening changed, is not kept.
constexpr std::size_t MostRecoveryPathBytes = 4096;
constexpr std::size_t MostRecoveryChangesBytes = 1024;
// The fixed header (magic, version, options, state, time, width, frames, current frame, path length)
// and the checksum at the end.
constexpr std::size_t RecoveryHeaderBytes = 8 + 2 + 1 + 1 + 8 + 2 + 2 + 2 + 2;
constexpr std::size_t RecoveryChecksumBytes = 4;
// No recovery file is longer: the longest path and account of changes, the height, and MostFrames
// frames of the widest picture.
constexpr std::size_t MostRecoveryFileBytes =
    RecoveryHeaderBytes + MostRecoveryPathBytes + 2 + MostRecoveryChangesBytes + 1 +
    std::size_t{MostFrames} * (2 + 4 * std::size_t{TBitImage::MaxWidth}) + RecoveryChecksumBytes;

// The record as the file's bytes. The record must be whole: 1 to MostFrames frames of one size,
// durations and the current frame in range, a path and changes of at most their most bytes.
std::string EncodeRecovery(const RecoveryRecord &record);

// Why a recovery file's bytes were not taken.
struct RecoveryRefusal {
    std::string reason; // German; empty when the bytes were a whole recovery file
    bool newer = false; // they come from a newer version, whose layout this one does not know
};

// Reads the file's bytes into the record. When they are not a whole recovery file, says why and
// leaves the record as it was: a file is taken entirely or not at all. Every version begins with the
// magic and the version and ends in a CRC-32 of all bytes before it, so a whole file of a newer
// version is told apart from one whose length, checksum or fields are wrong.
RecoveryRefusal DecodeRecovery(std::string_view bytes, RecoveryRecord &record);
