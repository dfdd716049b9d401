// zarnit-convert: pictures into Data lines on the command line, and Data lines back into pictures.
#include "zarnit-convert/CommandLine.h"
#include "zarnit-convert/ConvertRun.h"

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // Each image's buffers are about as large as the heap's trim threshold: without this, every
    // file of a batch would hand its memory back to the system and ask for it again.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.usageError.empty()) {
        std::fprintf(stderr, "zarnit-convert: %s (Hilfe: zarnit-convert --help)\n",
                     parsed.usageError.c_str());
        return UsageError;
    }
    return RunCommand(parsed.command, stdout, stderr);
}
