// Tests of the recovery file: the layout byte for byte on a small record, the files of older versions
// read as 32 rows, every height and the widest picture read back, random records read back exactly,
// and bad files (empty, cut short at every byte, another version, garbage, wrong fields) refused
// whole with a reason and the record left as it was.
#include "PictureFixture.h"
#include "RecoveryFixture.h"
#include "TestSeed.h"
#include "formats/RecoveryFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Compares two records field by field, pictures by their height and RowsOf text; the context
// string names the case or round, so a failure shows which one broke.
void ExpectSame(const RecoveryRecord &a, const RecoveryRecord &b, const std::string &context)
{
    // ASSERT, not EXPECT: the loop below indexes b with a's indices, so a different frame count
    // must stop the comparison here.
    ASSERT_EQ(a.frames.size(), b.frames.size()) << context;
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        EXPECT_EQ(a.frames[i].picture.Height(), b.frames[i].picture.Height()) << context << ", frame " << i;
        EXPECT_EQ(RowsOf(a.frames[i].picture), RowsOf(b.frames[i].picture)) << context << ", frame " << i;
        EXPECT_EQ(a.frames[i].duration, b.frames[i].duration) << context << ", frame " << i;
    }
    EXPECT_EQ(a.currentFrame, b.currentFrame) << context;
    EXPECT_EQ(a.options, b.options) << context;
    EXPECT_EQ(a.filePath, b.filePath) << context;
    EXPECT_EQ(a.openingChanges, b.openingChanges) << context;
    EXPECT_EQ(a.modified, b.modified) << context;
    EXPECT_EQ(a.unkept, b.unkept) << context;
    EXPECT_EQ(a.changedAtMs, b.changedAtMs) << context;
}

// Two columns so many rows high: the top left and the bottom right cell set.
RecoveryRecord SmallRecord(int height = TBitImage::MaxHeight)
{
    RecoveryRecord record;
    record.frames.resize(1);
    record.frames[0].picture = PictureFromRows(2, {"#.", ".."});
    // The height is set after the two rows are filled, so "#." and ".." give only the top left
    // cell, and the next line adds the bottom right cell at row height - 1.
    record.frames[0].picture.SetHeight(height);
    record.frames[0].picture.SetPixel(1, height - 1, 1);
    record.frames[0].duration = 250;
    record.options.trim = true;
    // "ä" takes two bytes in UTF-8, so the path is 11 bytes long, the 0x0B length in the layout
    // below.
    record.filePath = "/tmp/ä.png";
    record.openingChanges = "grau";
    record.unkept = true;
    // Written as eight bytes, lowest first: 05 04 03 02 01 00 00 00 in the layout.
    record.changedAtMs = 0x0102030405LL;
    return record;
}

// The layout of the small record, in the version given: version 1 knows nothing of what opening
// changed, versions 1 and 2 nothing of the height (their pictures are 32 rows high).
std::string SmallRecordLayout(int version, int height = TBitImage::MaxHeight)
{
    // The bottom cell is the highest bit of the column, which is written as four bytes, lowest
    // first, whatever the height. For 32 rows, 0x80000000 gives 00 00 00 80; for 8 rows, 0x80
    // gives 80 00 00 00.
    const std::uint32_t bottomRow = std::uint32_t{1} << (height - 1);
    std::string column1;
    for (int k = 0; k < 4; ++k)
        column1 += static_cast<char>((bottomRow >> (8 * k)) & 0xFF);
    // Byte offsets follow from this layout: version at 8, options at 10, width at 20, current
    // frame at 24, the path from 28 to 38, the changes' length at 39 and 40, height at 45,
    // duration at 46. The bad-file cases change bytes at these offsets.
    return std::string("ZARNITWH") + std::string(1, static_cast<char>(version)) + std::string("\x00", 1) +
           std::string("\x02", 1) +                                          // options: trim
           std::string("\x02", 1) +                                          // state: unkept
           std::string("\x05\x04\x03\x02\x01\x00\x00\x00", 8) +              // changed at
           std::string("\x02\x00", 2) +                                      // width
           std::string("\x01\x00", 2) +                                      // frames
           std::string("\x00\x00", 2) +                                      // current frame
           std::string("\x0B\x00", 2) + "/tmp/\xC3\xA4.png" +                // the file
           (version >= 2 ? std::string("\x04\x00", 2) + "grau" : "") +       // what opening changed
           (version >= 3 ? std::string(1, static_cast<char>(height)) : "") + // the height
           std::string("\xFA\x00", 2) +                                      // 250 ms
           std::string("\x01\x00\x00\x00", 4) +                              // column 0: row 0
           column1;                                                          // column 1: the bottom row
}

TEST(RecoveryFile, LayoutOfASmallRecord)
{
    // Only version 3 has a height byte, so each of the four heights is checked against the layout
    // of that version.
    for (const int height : {8, 16, 24, 32})
        EXPECT_EQ(EncodeRecovery(SmallRecord(height)), WithChecksum(SmallRecordLayout(3, height)))
            << height << " rows";
}

TEST(RecoveryFile, FilesOfTheVersionsBeforeReadAs32Rows)
{
    for (const int version : {1, 2}) {
        RecoveryRecord read;
        // An empty reason means the file was taken.
        ASSERT_EQ(DecodeRecovery(WithChecksum(SmallRecordLayout(version)), read).reason, "") << version;
        RecoveryRecord expected = SmallRecord();
        if (version == 1)
            expected.openingChanges.clear();
        // Versions 1 and 2 have no height byte, and their pictures must come back 32 rows high.
        ASSERT_EQ(read.frames.front().picture.Height(), 32) << version;
        ExpectSame(read, expected, "version " + std::to_string(version));
    }
}

TEST(RecoveryFile, EveryHeightAndTheWidestPictureReadBack)
{
    std::mt19937 random(TestSeed());
    for (const int height : {8, 16, 24, 32})
        for (const int width : {2, TBitImage::MaxWidth}) {
            RecoveryRecord record = SmallRecord();
            record.frames.resize(2);
            for (Frame &frame : record.frames) {
                frame.picture = PatternPicture("random", width, random);
                frame.picture.SetHeight(height);
                // The far corner is set after SetHeight, so the last column and the bottom row
                // each hold a set cell, whatever the random pattern gave.
                frame.picture.SetPixel(width - 1, height - 1, 1);
                frame.duration = 100;
            }
            const std::string context = std::to_string(height) + " x " + std::to_string(width);
            RecoveryRecord read;
            ASSERT_EQ(DecodeRecovery(EncodeRecovery(record), read).reason, "") << context;
            ASSERT_EQ(read.frames.front().picture.Height(), height) << context;
            ASSERT_EQ(read.frames.front().picture.Width(), width) << context;
            ExpectSame(record, read, context);
        }
}

TEST(RecoveryFile, RandomRecordsReadBackExactly)
{
    // The seed is kept so that every failure message names it along with the round.
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    for (int round = 0; round < 200; ++round) {
        RecoveryRecord record;
        // A width of 1 to 1000 columns is shared by all frames of the record, and each record has
        // 1 to 6 frames.
        const int width = 1 + static_cast<int>(random() % 1000);
        record.frames.resize(1 + random() % 6);
        for (Frame &frame : record.frames) {
            frame.picture.SetWidth(width);
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < TBitImage::MaxHeight; ++y)
                    frame.picture.SetPixel(x, y, random() % 2);
            // random() % (MaxDuration - 9) runs from 0 to MaxDuration - 10, so durations run from
            // MinDuration to MinDuration + MaxDuration - 10.
            frame.duration = Frame::MinDuration + static_cast<int>(random() % (Frame::MaxDuration - 9));
        }
        record.currentFrame = static_cast<int>(random() % record.frames.size());
        record.options = {random() % 2 == 0, random() % 2 == 0, random() % 2 == 0, random() % 2 == 0};
        // Every third round has no path. The other rounds use a path with a non-ASCII letter.
        record.filePath = round % 3 == 0 ? std::string() : "/home/ö/bild" + std::to_string(random()) + ".gif";
        // Rounds 0, 4, 8 and so on use the longest changes text allowed. Odd rounds use a text
        // with "ü". Rounds 2, 6, 10 and so on use none.
        record.openingChanges = round % 4 == 0 ? std::string(MostRecoveryChangesBytes, 'x')
                                : round % 2    ? "Farben ü"
                                               : "";
        record.modified = random() % 2 == 0;
        record.unkept = random() % 2 == 0;
        // Random seconds times 1000 plus random milliseconds, so the value reaches past 32 bits.
        record.changedAtMs = static_cast<std::int64_t>(random()) * 1000 + random() % 1000;

        RecoveryRecord read;
        const std::string error = DecodeRecovery(EncodeRecovery(record), read).reason;
        const std::string context = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
        ASSERT_EQ(error, "") << context;
        ExpectSame(record, read, context);
    }
}

TEST(RecoveryFile, BadFilesAreRefusedWhole)
{
    const std::string good = EncodeRecovery(SmallRecord());
    // Drops the trailing four bytes, taken here as the checksum that WithChecksum appends.
    // withByte changes one byte of the rest and appends a fresh checksum, so in those cases only
    // the changed field is wrong.
    const std::string body = good.substr(0, good.size() - 4);
    auto withByte = [&](std::size_t at, char value) {
        std::string changed = body;
        changed[at] = value;
        return WithChecksum(changed);
    };
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"garbage", "Dies ist ein Bild, ehrlich."},
        {"garbage after the magic", "ZARNITWH" + std::string(60, '\x7F')},
        {"from a future version", withByte(8, '\x04')},
        {"from a future version, damaged",
         [&] {
             std::string s = withByte(8, '\x04');
             // Offset 30 lies inside the path. The flipped bit leaves the checksum stale, so this
             // newer file is damaged and must not be reported as newer.
             s[30] ^= 1;
             return s;
         }()},
        {"version 0", withByte(8, '\x00')},
        {"a flipped bit",
         [&] {
             std::string s = good;
             // Six bytes from the end falls in the pixel bytes of column 1. The checksum is left
             // as it was, so only the checksum can show the change.
             s[good.size() - 6] ^= 1;
             return s;
         }()},
        {"unknown option bits", withByte(10, '\x12')},
        {"width 0", withByte(20, '\x00')},
        {"current frame past the last", withByte(24, '\x01')},
        {"height 0", withByte(45, '\x00')},
        {"height 12", withByte(45, '\x0C')},
        {"height 40", withByte(45, '\x28')},
        {"height 255", withByte(45, '\xFF')},
        {"duration below 10 ms", withByte(46, '\x05')},
        {"a byte too many", WithChecksum(body + "x")},
        {"changes longer than kept", withByte(40, '\x04')},
    };
    // Every prefix from the empty one up to one byte short of the whole file, so no cut point is
    // accepted.
    for (std::size_t length = 0; length < good.size(); ++length)
        cases.emplace_back("cut after " + std::to_string(length) + " bytes", good.substr(0, length));

    for (const auto &[name, bytes] : cases) {
        RecoveryRecord record = SmallRecord();
        // No file holds this path. If it is still there after a refusal, the decode wrote nothing
        // into the record.
        record.filePath = "untouched";
        const RecoveryRefusal refusal = DecodeRecovery(bytes, record);
        EXPECT_NE(refusal.reason, "") << name;
        EXPECT_EQ(record.filePath, "untouched") << name;
        // Only a whole file of a newer version is no damage: its layout is unknown here, not wrong.
        EXPECT_EQ(refusal.newer, name == "from a future version") << name;
    }
    RecoveryRecord record;
    // The reason names the format number that was found.
    EXPECT_NE(DecodeRecovery(withByte(8, '\x04'), record).reason.find("neueren Version (Format 4)"),
              std::string::npos);
    // A newer file may be longer or shorter than this version's layout says.
    EXPECT_TRUE(
        DecodeRecovery(WithChecksum(body.substr(0, 8) + std::string("\x07\x00\x01", 3)), record).newer);
}

} // namespace
