// Tests of how both programs write their files: a new file is on the disk before it takes the old
// one's place, and its folder is synced after; many files are synced together, once. The test is
// linked with fsync, syncfs, rename, umask and open wrapped, so it sees the calls in order and can make
// the syncs fail.
#include "formats/SafeFileWrite.h"
#include "zarnit-convert/ConvertRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
int __real_fsync(int descriptor);
int __real_syncfs(int descriptor);
int __real_rename(const char *from, const char *to);
mode_t __real_umask(mode_t mask);
int __real_open(const char *path, int flags, ...);
}

namespace {

std::vector<std::string> Calls;
int FsyncError = 0;                          // the error fsync fails with; 0: it does its work
int SyncfsError = 0;                         // the same for syncfs
bool FoldersUnreadable = false;              // opening a folder fails as in a drop box
mode_t CreatedWith = 0;                      // the rights the last new file was asked for
std::string Watched;                         // the folder whose files syncfs notes
std::map<std::string, std::string> AtSyncfs; // the watched folder's files when syncfs came

std::string Read(const std::string &path)
{
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<std::string> FilesIn(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *directory = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(directory))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(directory);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "rename F.XXXXXX F" as "rename F" without the folder; any other rename stays as it came.
std::string Shape(const std::string &call)
{
    const std::size_t space = call.find(' ', 7);
    if (call.rfind("rename ", 0) != 0 || space == std::string::npos)
        return call;
    const std::string from = call.substr(7, space - 7), to = call.substr(space + 1);
    if (from.size() != to.size() + 7 || from.compare(0, to.size() + 1, to + ".") != 0)
        return call;
    return "rename " + to.substr(to.find_last_of('/') + 1);
}

std::vector<std::string> Shapes()
{
    std::vector<std::string> shapes;
    for (const std::string &call : Calls)
        shapes.push_back(Shape(call));
    return shapes;
}

mode_t ModeOf(const std::string &path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class WrittenFiles : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zarnit-files-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        Watched = folder_;
        Calls.clear();
        AtSyncfs.clear();
        FsyncError = SyncfsError = 0;
        FoldersUnreadable = false;
    }
    void TearDown() override { Remove(folder_); }

    static void Remove(const std::string &folder)
    {
        for (const std::string &name : FilesIn(folder)) {
            const std::string path = folder + "/" + name;
            if (std::remove(path.c_str()) != 0)
                Remove(path);
        }
        rmdir(folder.c_str());
    }

    std::string Path(const std::string &name) const { return folder_ + "/" + name; }

    std::string folder_;
};

TEST_F(WrittenFiles, ARegularFileIsSyncedBeforeItIsRenamedAndItsFolderAfter)
{
    ASSERT_EQ(WriteWholeFile(Path("aus.bas"), "Data 0,0,0,0\r\n"), "");
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"fsync file", "rename aus.bas", "fsync folder"}));
    EXPECT_EQ(Read(Path("aus.bas")), "Data 0,0,0,0\r\n");
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"aus.bas"});
}

// A folder that may be written but not read (a drop box) cannot be synced: its files are synced one
// by one before they are renamed, and they are still written.
TEST_F(WrittenFiles, AFolderThatCannotBeReadHasItsFilesSyncedOneByOne)
{
    FoldersUnreadable = true;
    ASSERT_EQ(WriteWholeFile(Path("eins.bas"), "1"), "");
    FileBatch batch;
    for (const char *name : {"a.bas", "b.bas"})
        ASSERT_EQ(batch.Stage(Path(name), name), "") << name;
    EXPECT_TRUE(batch.Commit().empty());
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"fsync file", "rename eins.bas", "fsync file", "fsync file",
                                                  "rename a.bas", "rename b.bas"}));
    EXPECT_EQ(Read(Path("b.bas")), "b.bas");
}

TEST_F(WrittenFiles, AFailedSyncLeavesTheOldFileAndNoTemporaryOne)
{
    std::ofstream(Path("aus.bas")) << "alter Inhalt";
    FsyncError = EIO;
    EXPECT_EQ(WriteWholeFile(Path("aus.bas"), "neu"), SystemReason(EIO));
    EXPECT_EQ(Calls, std::vector<std::string>{"fsync file"});
    EXPECT_EQ(Read(Path("aus.bas")), "alter Inhalt");
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"aus.bas"});
}

TEST_F(WrittenFiles, ManyFilesAreSyncedOnceAndOnlyThenRenamed)
{
    std::ofstream(Path("b.bas")) << "alter Inhalt";
    FileBatch batch;
    for (const char *name : {"a.bas", "b.bas", "c.bas"})
        ASSERT_EQ(batch.Stage(Path(name), std::string("Data ") + name[0] + "\r\n"), "") << name;
    EXPECT_TRUE(Calls.empty()) << Calls.front();
    EXPECT_TRUE(batch.Commit().empty());
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"syncfs", "rename a.bas", "rename b.bas", "rename c.bas",
                                                  "fsync folder"}));
    // When syncfs came, every temporary file was written whole beside the old file.
    std::vector<std::string> staged;
    for (const auto &[name, content] : AtSyncfs)
        if (name != "b.bas")
            staged.push_back(content);
    std::sort(staged.begin(), staged.end());
    EXPECT_EQ(staged, (std::vector<std::string>{"Data a\r\n", "Data b\r\n", "Data c\r\n"}));
    EXPECT_EQ(AtSyncfs["b.bas"], "alter Inhalt");
    EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"a.bas", "b.bas", "c.bas"}));
    EXPECT_EQ(Read(Path("b.bas")), "Data b\r\n");
}

TEST_F(WrittenFiles, AFailedSyncfsRenamesNothingAndNamesEveryFile)
{
    std::ofstream(Path("b.bas")) << "alter Inhalt";
    SyncfsError = EIO;
    FileBatch batch;
    for (const char *name : {"a.bas", "b.bas", "c.bas"})
        ASSERT_EQ(batch.Stage(Path(name), "neu"), "") << name;
    const std::vector<FileBatch::Failure> failed = batch.Commit();
    EXPECT_EQ(Calls, std::vector<std::string>{"syncfs"});
    std::vector<std::string> said;
    for (const FileBatch::Failure &failure : failed)
        said.push_back(failure.path + ": " + failure.reason);
    EXPECT_EQ(said, (std::vector<std::string>{Path("a.bas") + ": Ein-/Ausgabefehler",
                                              Path("b.bas") + ": Ein-/Ausgabefehler",
                                              Path("c.bas") + ": Ein-/Ausgabefehler"}));
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"b.bas"});
    EXPECT_EQ(Read(Path("b.bas")), "alter Inhalt");
}

TEST_F(WrittenFiles, AFileThatCannotBeStagedIsSaidAtOnceAndLeftOut)
{
    // A name too long for the folder fails as the temporary file is made, after the folder is open.
    const std::string tooLong = std::string(300, 'x') + ".bas";
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> calls;
    } cases[] = {
        {{tooLong, tooLong}, {}},
        {{"a.bas", tooLong}, {"fsync file", "rename a.bas", "fsync folder"}},
        {{"a.bas", tooLong, "c.bas"}, {"syncfs", "rename a.bas", "rename c.bas", "fsync folder"}},
    };
    for (const auto &c : cases) {
        Calls.clear();
        FileBatch batch;
        for (const std::string &name : c.names)
            EXPECT_EQ(batch.Stage(Path(name), "neu"), name == tooLong ? SystemReason(ENAMETOOLONG) : "");
        EXPECT_TRUE(batch.Commit().empty());
        EXPECT_EQ(Shapes(), c.calls) << c.names.size() << " names";
    }
}

TEST_F(WrittenFiles, ABatchNeverCommittedLeavesNothing)
{
    {
        FileBatch batch;
        ASSERT_EQ(batch.Stage(Path("a.bas"), "neu"), "");
        ASSERT_EQ(batch.Stage(Path("b.bas"), "neu"), "");
    }
    EXPECT_TRUE(Calls.empty()) << Calls.front();
    EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(WrittenFiles, ADeviceIsWrittenInPlaceNeverRenamedOverNorSynced)
{
    EXPECT_EQ(WriteWholeFile("/dev/null", "Data 0,0,0,0\r\n"), "");
    EXPECT_EQ(WriteWholeFile("/dev/full", "Data 0,0,0,0\r\n"), SystemReason(ENOSPC));
    EXPECT_TRUE(Calls.empty()) << Calls.front();
    struct stat status {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// A path that names a descriptor of this process is written through it where it stands: appended
// where it appends, after what it wrote where it does not; the file behind it is never replaced.
TEST_F(WrittenFiles, ADescriptorIsWrittenThroughWhereItStands)
{
    const struct {
        const char *name;
        int flags;
        const char *prefix; // of the path, before the descriptor's number
        const char *written;
        std::string error;
    } cases[] = {
        {"appended through /dev/fd", O_WRONLY | O_APPEND, "/dev/fd/", "alt\nneu", ""},
        {"appended through /proc/self/fd", O_WRONLY | O_APPEND, "/proc/self/fd/", "alt\nneu", ""},
        {"after what it wrote", O_WRONLY, "/dev/fd/", "alt\nneu", ""},
        {"open for reading only", O_RDONLY, "/dev/fd/", "alt\n", SystemReason(EBADF)},
    };
    for (const auto &c : cases) {
        const std::string file = Path("log.txt");
        std::ofstream(file) << "alt\n";
        const int descriptor = open(file.c_str(), c.flags);
        ASSERT_GE(descriptor, 0) << c.name;
        // Where the descriptor stands when its own process has written "alt\n" through it.
        lseek(descriptor, 4, SEEK_SET);
        struct stat before {};
        ASSERT_EQ(fstat(descriptor, &before), 0);
        Calls.clear();
        EXPECT_EQ(WriteWholeFile(c.prefix + std::to_string(descriptor), "neu"), c.error) << c.name;
        close(descriptor);
        EXPECT_EQ(Read(file), c.written) << c.name;
        EXPECT_TRUE(Calls.empty()) << c.name << ": " << Calls.front();
        struct stat after {};
        ASSERT_EQ(stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"log.txt"}) << c.name;
    }
}

TEST_F(WrittenFiles, ANewFileTakesTheUmaskAnOldOneKeepsItsRights)
{
    const mode_t before = __real_umask(027);
    const struct {
        const char *name;
        int oldMode; // -1: no old file
        mode_t written;
    } cases[] = {{"neu.bas", -1, 0640},
                 {"privat.bas", 0600, 0600},
                 {"offen.bas", 0666, 0666},
                 {"lauf.bas", 0755, 0755}};
    for (const auto &c : cases) {
        const std::string path = Path(c.name);
        if (c.oldMode >= 0) {
            std::ofstream(path) << "alt";
            ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.oldMode)), 0);
        }
        EXPECT_EQ(WriteWholeFile(path, "neu"), "") << c.name;
        EXPECT_EQ(ModeOf(path), c.written) << c.name;
        // The file that replaces an old one is never made readable by more than it: not even before
        // it takes its rights.
        EXPECT_EQ(CreatedWith, c.oldMode >= 0 ? static_cast<mode_t>(c.oldMode) : 0666) << c.name;
    }
    __real_umask(before);
    // The umask is the process's, not the thread's: changing it to learn it races other threads.
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "umask"), 0);
}

// zarnit-convert as a whole, in this process: three images into a folder are synced together.
class ConvertedFiles : public WrittenFiles {
protected:
    void SetUp() override
    {
        WrittenFiles::SetUp();
        ASSERT_EQ(mkdir(Path("aus").c_str(), 0777), 0);
        Watched = Path("aus");
        // 3 x 10 pixels, black at (0, 0) and (2, 9).
        for (const char *name : {"eins", "zwei", "drei"})
            std::ofstream(Path(name) + ".pbm") << "P1\n3 10\n"
                                                  "100\n"
                                                  "000\n"
                                                  "000\n"
                                                  "000\n"
                                                  "000\n"
                                                  "000\n"
                                                  "000\n"
                                                  "000\n"
                                                  "000\n"
                                                  "001\n";
    }

    // Runs zarnit-convert [options] -o aus eins.pbm zwei.pbm drei.pbm; returns the exit status.
    int Convert(std::string &said, std::vector<std::string> options = {})
    {
        for (const std::string &argument :
             {std::string("-o"), Path("aus"), Path("eins.pbm"), Path("zwei.pbm"), Path("drei.pbm")})
            options.push_back(argument);
        const CommandLineResult line = ParseCommandLine(options);
        EXPECT_EQ(line.usageError, "");
        char *text = nullptr;
        std::size_t size = 0;
        std::FILE *messages = open_memstream(&text, &size);
        const int status = RunCommand(line.command, stdout, messages);
        std::fclose(messages);
        said.assign(text, size);
        std::free(text);
        return status;
    }
};

// The text of the picture above, columns from right to left, worked out by hand.
const std::string Converted = "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000\r\n"
                              "Data  &B00000000 ,  &B01000000 ,  &B00000000 ,  &B00000000\r\n"
                              "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000\r\n"
                              "Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000\r\n";

TEST_F(ConvertedFiles, ThreeImagesIntoAFolderAreSyncedTogether)
{
    std::string said;
    EXPECT_EQ(Convert(said), Done);
    EXPECT_EQ(said, "");
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"syncfs", "rename eins.bas", "rename zwei.bas",
                                                  "rename drei.bas", "fsync folder"}));
    // Each text was written whole under its temporary name before syncfs.
    EXPECT_EQ(AtSyncfs.size(), 3u);
    for (const auto &[name, content] : AtSyncfs)
        EXPECT_EQ(content, Converted) << name;
    EXPECT_EQ(FilesIn(Path("aus")), (std::vector<std::string>{"drei.bas", "eins.bas", "zwei.bas"}));
    for (const char *name : {"eins.bas", "zwei.bas", "drei.bas"})
        EXPECT_EQ(Read(Path("aus/") + name), Converted) << name;
}

// Every file of a batch takes the height: a byte a line for every eight rows, and the 10-row images
// cut to 8 rows with the notice for each.
TEST_F(ConvertedFiles, EveryImageOfABatchTakesTheHeight)
{
    for (const int height : {8, 16, 24, 32}) {
        const std::string rows = std::to_string(height);
        const auto line = [height](const char *first, const char *second) {
            std::string text = std::string("Data  &B") + first;
            for (int byte = 1; byte < height / 8; ++byte)
                text += std::string(" ,  &B") + (byte == 1 ? second : "00000000");
            return text + "\r\n";
        };
        const std::string converted = line("00000000", "00000000") +
                                      line("00000000", height > 8 ? "01000000" : "00000000") +
                                      line("00000000", "00000000") + line("10000000", "00000000");
        std::string said;
        EXPECT_EQ(Convert(said, {"--height", rows}), Done) << rows;
        std::string notices;
        if (height == 8)
            for (const char *name : {"eins", "zwei", "drei"})
                notices +=
                    "zarnit-convert: " + Path(name) + ".pbm: Übernommen: nur die oberen 8 von 10 Zeilen.\n";
        EXPECT_EQ(said, notices) << rows;
        for (const char *name : {"eins.bas", "zwei.bas", "drei.bas"})
            EXPECT_EQ(Read(Path("aus/") + name), converted) << rows << " rows, " << name;
    }
}

TEST_F(ConvertedFiles, AFailedSyncfsNamesEveryOutputAndWritesNone)
{
    std::ofstream(Path("aus/zwei.bas")) << "alter Inhalt";
    SyncfsError = EIO;
    std::string said;
    EXPECT_EQ(Convert(said), BadInput);
    EXPECT_EQ(said, "zarnit-convert: " + Path("aus/eins.bas") + ": Ein-/Ausgabefehler\n" +
                        "zarnit-convert: " + Path("aus/zwei.bas") + ": Ein-/Ausgabefehler\n" +
                        "zarnit-convert: " + Path("aus/drei.bas") + ": Ein-/Ausgabefehler\n");
    EXPECT_EQ(Calls, std::vector<std::string>{"syncfs"});
    EXPECT_EQ(FilesIn(Path("aus")), std::vector<std::string>{"zwei.bas"});
    EXPECT_EQ(Read(Path("aus/zwei.bas")), "alter Inhalt");
}

} // namespace

extern "C" int __wrap_fsync(int descriptor)
{
    struct stat status {};
    fstat(descriptor, &status);
    Calls.push_back(S_ISDIR(status.st_mode) ? "fsync folder" : "fsync file");
    if (FsyncError != 0) {
        errno = FsyncError;
        return -1;
    }
    return __real_fsync(descriptor);
}

extern "C" int __wrap_syncfs(int descriptor)
{
    Calls.push_back("syncfs");
    for (const std::string &name : FilesIn(Watched))
        AtSyncfs[name] = Read(Watched + "/" + name);
    if (SyncfsError != 0) {
        errno = SyncfsError;
        return -1;
    }
    return __real_syncfs(descriptor);
}

extern "C" int __wrap_rename(const char *from, const char *to)
{
    Calls.push_back(std::string("rename ") + from + " " + to);
    return __real_rename(from, to);
}

extern "C" int __wrap_open(const char *path, int flags, ...)
{
    if (FoldersUnreadable && (flags & O_DIRECTORY) != 0) {
        errno = EACCES;
        return -1;
    }
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
    va_end(arguments);
    if ((flags & O_CREAT) != 0)
        CreatedWith = mode;
    return __real_open(path, flags, mode);
}

extern "C" mode_t __wrap_umask(mode_t mask)
{
    Calls.push_back("umask");
    return __real_umask(mask);
}
