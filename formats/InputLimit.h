// How much either program reads of one file (or of standard input) at most.
#pragma once

#include <cstddef>

// More than any image or text worth reading: 256 MiB.
constexpr std::size_t MostInputBytes = std::size_t{256} << 20;
