// The languages the text is written in: BASIC Data lines with binary, hex or decimal values, a C
// array and Python bytes. Every format carries the same bytes a column (one for every eight rows), in
// the same order, taken from the one layout of the Data lines.
#pragma once

#include "text/DataText.h"
#include "text/TextSpelling.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TextFormat { BasicBinary, BasicHex, BasicDecimal, CArray, Python };

struct TextFormatInfo {
    TextFormat format;
    const char *commandName; // as the command line spells it
    const char *title;       // as the output window lists it (UTF-8)
    const char *extension;   // of an exported file, without the dot
};
// Every format, in the order the output window lists them.
const std::array<TextFormatInfo, 5> &AllTextFormats();
const TextFormatInfo &InfoOf(TextFormat format);
std::optional<TextFormat> TextFormatNamed(std::string_view commandName);

// The format and, for C and Python, the array's name and whether it goes into the AVR's flash.
struct OutputFormat {
    static constexpr const char *DefaultName = "bild";

    TextFormat format = TextFormat::BasicBinary;
    std::string name = DefaultName;
    bool progmem = false; // C only

    bool operator==(const OutputFormat &other) const
    {
        return format == other.format && name == other.name && progmem == other.progmem;
    }
    bool operator!=(const OutputFormat &other) const { return !(*this == other); }
};

// Why the name cannot name the array (German, UTF-8), or nullptr when it can: the name must be one
// in C, C++ and Python (letters, digits and "_", not starting with a digit, at most 64 characters,
// no keyword of the three languages), free in the C text (not reserved by C and C++, nor taken by
// the headers it includes or predefined by the compilers), and its text must read back, so it may
// neither end as the durations' array's nor be "rem" in any case, which would start a BASIC comment.
const char *ArrayNameFault(std::string_view name);
bool IsArrayName(std::string_view name);

// The lines of a text of so many frames of pictures so high, each columns lines long, before the first
// frame's block.
std::vector<std::string> HeaderLines(const OutputFormat &output, int frames, int columns, int height);
// The lines of a frame's block before its Data lines (its label) and after them.
std::vector<std::string> BlockOpening(const OutputFormat &output, int frames, int frame, int duration);
std::vector<std::string> BlockClosing(const OutputFormat &output, int frames);
// The lines after the last block: for several frames the durations, in the format's own terms.
std::vector<std::string> FooterLines(const OutputFormat &output, const std::vector<int> &durations);

// The lines of the columns in the range appended to the text, joined by CR LF, none after the last:
// a line per column with its bytes, placed and ordered as the Data lines under the options.
// In a text of several frames the C and Python lines stand one level deeper.
void AppendFormatLines(std::string &text, const TBitImage &picture, ColumnRange range,
                       const DataOptions &options, const OutputFormat &output, int frames);
