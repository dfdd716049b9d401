// An exported text as both programs write it to a file or to standard output: the text and a line
// break after its last line.
#pragma once

#include "text/TextSpelling.h"

#include <string>
#include <string_view>

// What follows the last line: the CR LF that ends every line of the text.
constexpr std::string_view ExportedTextEnd = LineBreak;

inline std::string ExportedText(std::string_view text)
{
    return std::string(text) + std::string(ExportedTextEnd);
}
