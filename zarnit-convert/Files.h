// Reading inputs and writing outputs for the command line, with German reasons for what fails.
#pragma once

#include "formats/SafeFileWrite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole file, or standard input for "-". Returns the error, or an empty string.
std::string ReadWholeFile(const std::string &path, std::vector<std::uint8_t> &bytes);

// Whether the path names an existing folder.
bool IsFolder(const std::string &path);
