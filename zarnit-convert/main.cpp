// zarnit-convert: pictures into Data lines on the command line, and Data lines back into pictures.
#include "CommandLine.h"
#include "ConvertRun.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.usageError.empty()) {
        std::fprintf(stderr, "zarnit-convert: %s (Hilfe: zarnit-convert --help)\n",
                     parsed.usageError.c_str());
        return UsageError;
    }
    return RunCommand(parsed.command, stdout, stderr);
}
