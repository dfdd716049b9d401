// The picture as black-and-white image rows: one bit a pixel, the leftmost pixel in a byte's high
// bit, each row padded to whole bytes. PNG, PBM and the window's 1-bit images all take this packing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TBitImage;

// Bytes in one row of a picture this wide.
std::size_t BlackWhiteRowBytes(int width);

// The picture's rows, one after the other. A bit is 1 where the cell is set when setCellsAreOne, else where
// it is clear: a PBM calls black 1, a grey PNG calls white 1.
std::vector<std::uint8_t> BlackWhiteRows(const TBitImage &picture, bool setCellsAreOne);
