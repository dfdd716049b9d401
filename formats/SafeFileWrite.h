// Writing whole files safely, with German reasons for what fails; shared by both programs.
#pragma once

#include <string>
#include <string_view>

// Why a system call failed, in German.
std::string SystemReason(int error);

// Writes the bytes to the file. A new or regular file is first written under a temporary name
// beside it and then renamed over it, so that a failure leaves nothing half-written and an
// existing file untouched; a target that is not a regular file (a device such as /dev/full or
// /dev/stdout, a pipe) is written in place and never renamed over. Returns the error, or an empty
// string.
std::string WriteWholeFile(const std::string &path, std::string_view bytes);
