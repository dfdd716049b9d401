// A cell of a picture and the value it is to take: what a drawing tool asks the picture to become.
#pragma once

#include "model/CellShapes.h"

#include <cstdint>
#include <vector>

struct CellValue {
    int x = 0;
    int y = 0;
    std::uint8_t value = 0; // 0 clears the cell, anything else sets it
};
using CellValues = std::vector<CellValue>;

// The cells, each to take the value.
inline CellValues WithValue(const CellPoints &cells, std::uint8_t value)
{
    CellValues valued;
    valued.reserve(cells.size());
    for (const CellPoint &cell : cells)
        valued.push_back({cell.x, cell.y, value});
    return valued;
}
