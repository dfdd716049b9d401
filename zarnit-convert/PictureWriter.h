// The picture as an image file's bytes, exactly as wide as it is and 32 rows high: black where a
// cell is set, white elsewhere.
#pragma once

#include "model/TBitImage.h"

#include <string>

// A 1-bit grey PNG; empty when the encoder failed.
std::string PngBytes(const TBitImage &picture);
// A raw PBM (P4).
std::string PbmBytes(const TBitImage &picture);
