// The arguments of zarnit-convert and what they ask for.
#pragma once

#include "device/DisplaySketch.h"
#include "fonts/PixelText.h"
#include "image/CellConversion.h"
#include "model/DataOptions.h"
#include "model/TBitImage.h"
#include "text/TextFormats.h"

#include <optional>
#include <string>
#include <vector>

// A text drawn in a pixel font, the picture --text asks for.
struct FontText {
    std::string text; // UTF-8 as given, with "\n" made a line break
    std::string font; // a font file or a fontconfig pattern
    PixelTextOptions look;
};

// A picture sent live to a board that runs Zarnit's display program.
struct LiveTarget {
    std::string port; // the serial port's device
    int frame = 1;    // the frame of an image, counted from 1
};

struct Command {
    enum class Kind { ToText, ToImage, Help, Version } kind = Kind::ToText;
    DataOptions options;
    CellConversion conversion; // how an image's pixels become cells: the background rule unless asked
    OutputFormat text;         // the format of the text and the array's name
    std::string output;        // -o's file or folder, or --to-image's file; empty for standard output
    std::vector<std::string> inputs;
    std::optional<FontText> fontText;      // the picture is this text's rather than an input's
    int height = TBitImage::DefaultHeight; // the rows of every picture made of an image or a text
    std::optional<SignChoices> sketch;     // the picture goes into a display program for this sign
    std::optional<LiveTarget> live;        // the picture goes to a board instead
};

struct CommandLineResult {
    Command command;
    std::string usageError; // German; empty when the arguments make sense
};

CommandLineResult ParseCommandLine(const std::vector<std::string> &arguments);

// The text of --help.
const char *HelpText();
