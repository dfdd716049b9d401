// The columns an `F` payload carries, decoded as the display program does, for the tests' boards:
// the first column and the count (two bytes each, low first), the rows (one), then rows / 8 bytes a
// column, bit 0 of a byte its top row. Whether the columns fit a sign is the board's to judge.
#pragma once

#include "model/TBitImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct LivePayloadColumns {
    int first = 0;
    int rows = 0;
    // One word a column, as many as the payload counts.
    std::vector<std::uint32_t> words;
};

// Nothing for a payload whose rows are no picture's height or whose length is not its count's.
inline std::optional<LivePayloadColumns> DecodeColumns(const std::vector<std::uint8_t> &payload)
{
    constexpr std::size_t Head = 5;
    if (payload.size() < Head || !TBitImage::IsHeight(payload[4]))
        return std::nullopt;
    const std::size_t count = payload[2] | payload[3] << 8;
    const std::size_t bytes = static_cast<std::size_t>(BytesPerColumn(payload[4]));
    if (payload.size() != Head + count * bytes)
        return std::nullopt;
    LivePayloadColumns columns{payload[0] | payload[1] << 8, payload[4], {}};
    for (std::size_t column = 0; column < count; ++column) {
        std::uint32_t word = 0;
        for (std::size_t byte = 0; byte < bytes; ++byte)
            word |= std::uint32_t{payload[Head + column * bytes + byte]} << (8 * byte);
        columns.words.push_back(word);
    }
    return columns;
}
