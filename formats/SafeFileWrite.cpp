// Writing whole files so that a failure never leaves a half-written one in the place of the old.
#include "SafeFileWrite.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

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
    default:
        return "Systemfehler " + std::to_string(error);
    }
}

std::string WriteWholeFile(const std::string &path, std::string_view bytes)
{
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
        return SystemReason(EISDIR);
    if (exists && !S_ISREG(status.st_mode)) {
        // A device or a pipe: a rename would replace the node itself (as root even /dev/full).
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0)
            return SystemReason(errno);
        const bool written = WriteAll(descriptor, bytes);
        const int error = errno;
        ::close(descriptor);
        return written ? std::string() : SystemReason(error);
    }
    // Through a link, the file it points to is the one replaced.
    std::string target = path;
    if (exists) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            target = resolved;
    }
    std::string temporary = target + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return SystemReason(errno);
    // mkstemp makes the file private; the finished one gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, exists ? (status.st_mode & 07777) : (0666 & ~mask));
    // On the disk before it takes the old file's place: a crash after the rename then leaves the
    // new file whole, not an empty one.
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int error = errno;
    const bool closed = ::close(descriptor) == 0;
    if (written && !closed)
        error = errno;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (written && closed)
            error = errno;
        ::unlink(temporary.c_str());
        return SystemReason(error);
    }
    return {};
}
