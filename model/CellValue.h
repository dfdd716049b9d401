// A cell of a picture and the value it is to take: what a drawing tool asks the picture to become.
#pragma once

#include <cstdint>
#include <vector>

struct CellValue {
    int x = 0;
    int y = 0;
    std::uint8_t value = 0; // 0 clears the cell, anything else sets it
};
using CellValues = std::vector<CellValue>;
