// One picture as the bytes of an image file, exactly as wide and high as it is: black where
// a cell is set, white elsewhere. PNG, PBM and XBM for both programs.
#pragma once

#include "model/TBitImage.h"

#include <string>

// A 1-bit grey PNG; empty when the encoder failed.
std::string PngBytes(const TBitImage &picture);
// A raw PBM (P4).
std::string PbmBytes(const TBitImage &picture);
// An XBM, its variables named NAME_width, NAME_height and NAME_bits: C source, 15 bytes a line.
std::string XbmBytes(const TBitImage &picture, const std::string &name);
