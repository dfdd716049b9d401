// The display programs' sources, kept as .ino files beside this header and built into the core.
#pragma once

#include <string_view>

extern const std::string_view Max7219SketchTemplate;
extern const std::string_view P10SketchTemplate;
// What both programs share: reading the picture's columns from the flash, and the loop that steps
// the banner or the frames.
extern const std::string_view SketchColumnsTemplate;
extern const std::string_view SketchLoopTemplate;
// The live view: messages from Zarnit over the serial port.
extern const std::string_view SketchLiveTemplate;
