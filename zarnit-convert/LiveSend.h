// A picture sent to a board that runs Zarnit's display program, over the live protocol.
#pragma once

#include "model/TBitImage.h"

#include <string>

// Asks the board at the other end of the descriptor who it is, then sends every column its display
// has, the picture's from the left and dark past its end, one message at a time, each again until the
// board takes it. Returns why the board does not show the picture (German, UTF-8), or an empty string.
std::string SendPicture(int descriptor, const TBitImage &picture);
