// Writing whole files safely, with German reasons for what fails; shared by both programs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Why a system call failed, in German.
std::string SystemReason(int error);

// Files written together and put in place together. Each is written under a temporary name beside
// its target (NAME.XXXXXX) as soon as its bytes are ready; Commit renames them over their targets
// once their data is on the disk and then syncs the folder, so that a crash leaves each file old or
// new, never half-written, and a failure leaves an existing file untouched. A target that is not a
// regular file (a device such as /dev/full, a pipe) is written in place at once and never renamed
// over; so is a path that names a descriptor (/dev/stdout, /dev/fd/N, /proc/PID/fd/N, or a link to
// one), written through that descriptor, appending where it appends. While it stages, a batch keeps
// one file open, and each folder it writes into.
class FileBatch {
public:
    struct Failure {
        std::string path; // as the caller named it
        std::string reason;
    };

    FileBatch() = default;
    FileBatch(const FileBatch &) = delete;
    FileBatch &operator=(const FileBatch &) = delete;
    // A batch never committed leaves no temporary file behind.
    ~FileBatch();

    // Writes the bytes meant for the path. Returns the error, or an empty string.
    std::string Stage(const std::string &path, std::string_view bytes);
    // Puts every staged file in place. Returns the files that failed, each with its reason; the
    // batch is empty afterwards.
    std::vector<Failure> Commit();

private:
    struct Staged {
        std::string path;
        std::string temporary;
        std::string target; // the file a link points to, or the path
        std::size_t folder; // index into folders_
    };
    struct Folder {
        std::string path;
        int descriptor; // -1: a folder that cannot be read, and so not synced
    };

    // Finds or opens the target's folder; false with errno set when it cannot be opened.
    bool OpenFolderOf(const std::string &target, std::size_t &index);
    // Whether the staged file must be synced by itself: its folder cannot be synced.
    bool SyncedAlone(std::size_t file) const;
    // Closes the newest file, synced or not; a failure drops it from the batch.
    void CloseNewest(bool sync);
    // Says why the file failed and removes its temporary file.
    void Fail(const Staged &file, int error);
    void CloseFolders();

    std::vector<Staged> staged_;
    std::vector<Folder> folders_;
    std::vector<Failure> failed_;
    int newest_ = -1; // the newest temporary file, open while it may stay the only one
};

// Writes the bytes to the file as a batch of one: the file is synced, renamed, and its folder
// synced. Returns the error, or an empty string.
std::string WriteWholeFile(const std::string &path, std::string_view bytes);
