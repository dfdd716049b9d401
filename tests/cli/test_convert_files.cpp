// Tests of how the command line writes its files: the new file is on the disk before it takes the
// old one's place. The test is linked with fsync and rename wrapped, so it sees the calls in order
// and can make fsync fail.
#include "Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

extern "C" {
int __real_fsync(int descriptor);
int __real_rename(const char *from, const char *to);
}

namespace {

std::vector<std::string> Calls;
int FsyncError = 0; // the error fsync fails with; 0: it does its work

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
    return names;
}

class WrittenFiles : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zarnit-files-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        Calls.clear();
        FsyncError = 0;
    }
    void TearDown() override
    {
        for (const std::string &name : FilesIn(folder_))
            std::remove((folder_ + "/" + name).c_str());
        rmdir(folder_.c_str());
    }

    std::string folder_;
};

TEST_F(WrittenFiles, ARegularFileIsSyncedBeforeItIsRenamed)
{
    const std::string target = folder_ + "/aus.bas";
    ASSERT_EQ(WriteWholeFile(target, "Data 0,0,0,0\r\n"), "");
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0], "fsync");
    EXPECT_EQ(Calls[1].rfind("rename " + target + ".", 0), 0u) << Calls[1];
    EXPECT_EQ(Read(target), "Data 0,0,0,0\r\n");
}

TEST_F(WrittenFiles, AFailedSyncLeavesTheOldFileAndNoTemporaryOne)
{
    const std::string target = folder_ + "/aus.bas";
    std::ofstream(target) << "alter Inhalt";
    FsyncError = EIO;
    EXPECT_EQ(WriteWholeFile(target, "neu"), SystemReason(EIO));
    EXPECT_EQ(Calls, std::vector<std::string>{"fsync"});
    EXPECT_EQ(Read(target), "alter Inhalt");
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"aus.bas"});
}

TEST_F(WrittenFiles, ADeviceIsWrittenInPlaceNeverRenamedOver)
{
    EXPECT_EQ(WriteWholeFile("/dev/null", "Data 0,0,0,0\r\n"), "");
    for (const std::string &call : Calls)
        EXPECT_NE(call.rfind("rename", 0), 0u) << call;
}

} // namespace

extern "C" int __wrap_fsync(int descriptor)
{
    Calls.push_back("fsync");
    if (FsyncError != 0) {
        errno = FsyncError;
        return -1;
    }
    return __real_fsync(descriptor);
}

extern "C" int __wrap_rename(const char *from, const char *to)
{
    Calls.push_back(std::string("rename ") + from + " " + to);
    return __real_rename(from, to);
}
