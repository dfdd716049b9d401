// The seed of a randomised test: ZARNIT_TEST_SEED when it is set, so that a failure can be replayed,
// else a fresh one. A test that uses it names the seed in every failure it reports.
#pragma once

#include <cstdlib>
#include <random>

inline unsigned TestSeed()
{
    if (const char *given = std::getenv("ZARNIT_TEST_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}
