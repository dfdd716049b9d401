// File input and output on POSIX.
#include "zarnit-convert/Files.h"

#include "formats/InputLimit.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads to the end, but no further than MostInputBytes: an endless source (/dev/zero, a pipe that
// never closes) ends in an error rather than in all the machine's memory. Returns the error, or an
// empty string.
std::string ReadAll(int descriptor, std::vector<std::uint8_t> &bytes)
{
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return SystemReason(errno);
        }
        if (got == 0)
            return {};
        if (bytes.size() + static_cast<std::size_t>(got) > MostInputBytes)
            return "mehr als " + std::to_string(MostInputBytes >> 20) +
                   " MiB; so viel liest zarnit-convert nicht";
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

} // namespace

bool IsFolder(const std::string &path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string ReadWholeFile(const std::string &path, std::vector<std::uint8_t> &bytes)
{
    if (path == "-")
        return ReadAll(STDIN_FILENO, bytes);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return SystemReason(errno);
    struct stat status {};
    std::string error;
    const bool known = ::fstat(descriptor, &status) == 0;
    if (known && S_ISDIR(status.st_mode)) {
        error = SystemReason(EISDIR);
    } else {
        // A regular file's bytes go into room made once: growing step by step would copy them
        // into fresh memory again and again, and each fresh page costs a fault.
        if (known && S_ISREG(status.st_mode))
            bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), MostInputBytes) +
                          1);
        error = ReadAll(descriptor, bytes);
    }
    ::close(descriptor);
    return error;
}
