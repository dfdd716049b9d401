// Writing whole files so that a failure never leaves a half-written one in the place of the old.
#include "formats/SafeFileWrite.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes everything, retrying short writes; false with errno set when it fails.
bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A device or a pipe is written in place: a rename would replace the node itself (as root even
// /dev/full).
std::string WriteInPlace(const std::string &path, std::string_view bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return SystemReason(errno);
    const bool written = WriteAll(descriptor, bytes);
    const int error = errno;
    ::close(descriptor);
    return written ? std::string() : SystemReason(error);
}

// The folder a file is put into.
std::string FolderPath(const std::string &file)
{
    const std::size_t slash = file.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// The file's name without its folder.
std::string FileName(const std::string &file) { return file.substr(file.find_last_of('/') + 1); }

// A descriptor of a process, as /proc names it.
struct NamedDescriptor {
    std::string process;
    std::string descriptor;
};

bool IsNumber(std::string_view text)
{
    return !text.empty() && text.size() < 10 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The descriptor named by the entry in the folder, when the folder is a process's (or one of its
// threads') table of descriptors: /proc/PID/fd or /proc/PID/task/TID/fd.
std::optional<NamedDescriptor> DescriptorIn(std::string_view folder, const std::string &entry)
{
    constexpr std::string_view Proc = "/proc/", Table = "/fd";
    if (!IsNumber(entry) || folder.size() <= Proc.size() + Table.size() ||
        folder.substr(0, Proc.size()) != Proc || folder.substr(folder.size() - Table.size()) != Table)
        return std::nullopt;
    folder = folder.substr(Proc.size(), folder.size() - Proc.size() - Table.size());
    const std::string_view process = folder.substr(0, folder.find('/'));
    const std::string_view thread = folder.substr(process.size());
    constexpr std::string_view Task = "/task/";
    if (!IsNumber(process) ||
        !(thread.empty() || (thread.substr(0, Task.size()) == Task && IsNumber(thread.substr(Task.size())))))
        return std::nullopt;
    return NamedDescriptor{std::string(process), entry};
}

// The descriptor the path names through /proc, directly or by links (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N, /proc/PID/fd/N); nothing for any other path. The links are followed one by one,
// as a descriptor's own link leads on to the file behind it.
std::optional<NamedDescriptor> DescriptorNamed(const std::string &path)
{
    std::string current = path;
    // As many links as the kernel follows in one path.
    for (int link = 0; link <= 40; ++link) {
        char folder[PATH_MAX];
        if (!::realpath(FolderPath(current).c_str(), folder))
            return std::nullopt;
        const std::string entry = FileName(current);
        if (std::optional<NamedDescriptor> named = DescriptorIn(folder, entry))
            return named;
        const std::string full = std::string(folder) + "/" + entry;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(full.c_str(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target))
            return std::nullopt;
        current.assign(target, static_cast<std::size_t>(length));
        if (current.front() != '/')
            current = std::string(folder) + "/" + current;
    }
    return std::nullopt;
}

// How another process's descriptor writes, as /proc/PID/fdinfo/N tells: whether it writes at all,
// whether it appends, and where it stands.
struct DescriptorState {
    bool writes = false;
    bool appends = false;
    off_t position = 0;
};

std::optional<DescriptorState> StateOf(const NamedDescriptor &named)
{
    std::ifstream info("/proc/" + named.process + "/fdinfo/" + named.descriptor);
    DescriptorState state;
    bool known = false;
    for (std::string key; info >> key;) {
        if (key == "pos:") {
            long long position = 0;
            info >> position;
            state.position = static_cast<off_t>(position);
        } else if (key == "flags:") {
            unsigned long flags = 0;
            info >> std::oct >> flags >> std::dec;
            state.writes = (flags & O_ACCMODE) != O_RDONLY;
            state.appends = (flags & O_APPEND) != 0;
            known = true;
        }
        info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return known ? std::optional(state) : std::nullopt;
}

// A descriptor of this process is written through a copy, which shares its offset and O_APPEND; opened
// anew, it would write from the start over what is before. Another process's is opened anew and set
// where it writes. -1 with errno set when it fails.
int OpenNamed(const NamedDescriptor &named)
{
    if (named.process == std::to_string(::getpid()))
        return ::fcntl(std::stoi(named.descriptor), F_DUPFD_CLOEXEC, 0);
    // One opened for reading is not written through, as a copy of one of ours could not be.
    const std::optional<DescriptorState> state = StateOf(named);
    if (!state || !state->writes) {
        errno = EBADF;
        return -1;
    }
    const std::string link = "/proc/" + named.process + "/fd/" + named.descriptor;
    const int descriptor = ::open(link.c_str(), O_WRONLY | O_CLOEXEC | (state->appends ? O_APPEND : 0));
    // A pipe or a terminal has no offset, and is written as it is.
    if (descriptor >= 0 && !state->appends)
        ::lseek(descriptor, state->position, SEEK_SET);
    return descriptor;
}

// Writes the bytes through the descriptor, in place: the file behind it, which the shell may append
// to (>> log.txt), is never replaced.
std::string WriteThrough(const NamedDescriptor &named, std::string_view bytes)
{
    const int descriptor = OpenNamed(named);
    if (descriptor < 0)
        return SystemReason(errno);
    const bool written = WriteAll(descriptor, bytes);
    const int error = errno;
    ::close(descriptor);
    return written ? std::string() : SystemReason(error);
}

// Creates TARGET.XXXXXX, a new file with at most the given rights, for writing; -1 with errno set
// when it fails. The kernel narrows the rights as for any new file (the umask, or the folder's
// default ACL), so that no thread has to change the process's umask to learn it.
int CreateTemporary(const std::string &target, mode_t mode, std::string &temporary)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + '.';
        for (int i = 0; i < 6; ++i)
            temporary += Letters[letter(random)];
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

std::string SystemReason(int error)
{
    switch (error) {
    case ENOENT:
        return "Datei oder Ordner nicht gefunden";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EISDIR:
        return "das ist ein Ordner";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Ordner";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "das Speicherkontingent ist erschöpft";
    case EROFS:
        return "das Dateisystem ist schreibgeschützt";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case EFBIG:
        return "die Datei wird zu groß";
    case EPIPE:
        return "der Empfänger hat die Leitung geschlossen";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EBADF:
        return "kein zum Schreiben offener Deskriptor";
    default:
        return "Systemfehler " + std::to_string(error);
    }
}

FileBatch::~FileBatch()
{
    if (newest_ >= 0)
        ::close(newest_);
    for (const Staged &file : staged_)
        ::unlink(file.temporary.c_str());
    CloseFolders();
}

std::string FileBatch::Stage(const std::string &path, std::string_view bytes)
{
    // Looked for before stat, which would follow /dev/stdout on to the file behind it.
    if (const std::optional<NamedDescriptor> named = DescriptorNamed(path))
        return WriteThrough(*named, bytes);
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
        return SystemReason(EISDIR);
    if (exists && !S_ISREG(status.st_mode))
        return WriteInPlace(path, bytes);
    // Through a link, the file it points to is the one replaced.
    std::string target = path;
    if (exists) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            target = resolved;
    }
    std::size_t folder = 0;
    if (!OpenFolderOf(target, folder))
        return SystemReason(errno);
    // A file that replaces another is never readable by more than the old one was, not even for a
    // moment; it then takes the old one's rights exactly.
    std::string temporary;
    const int descriptor = CreateTemporary(target, exists ? status.st_mode & 0777 : 0666, temporary);
    if (descriptor < 0)
        return SystemReason(errno);
    if (exists)
        ::fchmod(descriptor, status.st_mode & 07777);
    if (!WriteAll(descriptor, bytes)) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return SystemReason(error);
    }
    // Only the newest file stays open: should it stay the only one, it is synced alone, which is
    // cheaper than syncing its whole filesystem.
    CloseNewest(SyncedAlone(staged_.size() - 1));
    staged_.push_back({path, std::move(temporary), std::move(target), folder});
    newest_ = descriptor;
    return {};
}

std::vector<FileBatch::Failure> FileBatch::Commit()
{
    // One file is synced alone. Many are synced by one syncfs per folder (the outputs of one call
    // share one): one fsync each would wait for the disk once per file.
    const bool alone = staged_.size() == 1;
    CloseNewest(alone || SyncedAlone(staged_.size() - 1));
    if (!alone && !staged_.empty())
        for (const Folder &folder : folders_)
            if (folder.descriptor >= 0 && ::syncfs(folder.descriptor) != 0) {
                // No file takes the old one's place before its data is on the disk.
                const int error = errno;
                for (const Staged &file : staged_)
                    Fail(file, error);
                staged_.clear();
                break;
            }
    std::vector<Staged> renamed;
    for (Staged &file : staged_) {
        if (::rename(file.temporary.c_str(), file.target.c_str()) == 0)
            renamed.push_back(std::move(file));
        else
            Fail(file, errno);
    }
    staged_.clear();
    // The renames go to the disk as well, or a crash could bring back the old files.
    for (std::size_t index = 0; index < folders_.size(); ++index) {
        const auto inFolder = [index](const Staged &file) { return file.folder == index; };
        if (folders_[index].descriptor < 0 || std::none_of(renamed.begin(), renamed.end(), inFolder))
            continue;
        // Some filesystems cannot sync a folder at all and say EINVAL; the files are in place then
        // as well as that filesystem allows.
        if (::fsync(folders_[index].descriptor) == 0 || errno == EINVAL)
            continue;
        const int error = errno;
        for (const Staged &file : renamed)
            if (inFolder(file))
                failed_.push_back({file.path, SystemReason(error)});
    }
    CloseFolders();
    return std::exchange(failed_, {});
}

bool FileBatch::OpenFolderOf(const std::string &target, std::size_t &index)
{
    const std::string path = FolderPath(target);
    const auto known = std::find_if(folders_.begin(), folders_.end(),
                                    [&path](const Folder &folder) { return folder.path == path; });
    index = static_cast<std::size_t>(known - folders_.begin());
    if (known != folders_.end())
        return true;
    // Opened before its files are written: syncfs tells the write-back errors since then. A folder
    // that may be written but not read (a drop box) cannot be synced: its files are, one by one.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 && errno != EACCES)
        return false;
    folders_.push_back({path, descriptor});
    return true;
}

bool FileBatch::SyncedAlone(std::size_t file) const
{
    return file < staged_.size() && folders_[staged_[file].folder].descriptor < 0;
}

void FileBatch::CloseNewest(bool sync)
{
    if (newest_ < 0)
        return;
    const bool synced = !sync || ::fsync(newest_) == 0;
    int error = errno;
    const bool closed = ::close(newest_) == 0;
    if (synced && !closed)
        error = errno;
    newest_ = -1;
    if (!synced || !closed) {
        Fail(staged_.back(), error);
        staged_.pop_back();
    }
}

void FileBatch::Fail(const Staged &file, int error)
{
    failed_.push_back({file.path, SystemReason(error)});
    ::unlink(file.temporary.c_str());
}

void FileBatch::CloseFolders()
{
    for (const Folder &folder : folders_)
        if (folder.descriptor >= 0)
            ::close(folder.descriptor);
    folders_.clear();
}

std::string WriteWholeFile(const std::string &path, std::string_view bytes)
{
    FileBatch batch;
    if (std::string error = batch.Stage(path, bytes); !error.empty())
        return error;
    const std::vector<FileBatch::Failure> failed = batch.Commit();
    return failed.empty() ? std::string() : failed.front().reason;
}
