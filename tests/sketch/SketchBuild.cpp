/*
 * Compiles a sketch into an ELF in a fresh folder, either through the compile script or through
 * arduino-builder. Each compiler is run as a shell command by RunProgram, which quotes every
 * argument and captures stdout and stderr together. Folders sit under ZARNIT_SKETCH_WORK, named by
 * process id and a counter, so builds in one process or in several never share files.
 */
#include "SketchBuild.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char *BoardName(SignBoard board) { return board == SignBoard::Mega2560 ? "mega" : "uno"; }

// A folder of its own for each sketch of this process.
fs::path NewFolder(const char *kind)
{
    // With kind "ide" in process 1234, the second folder is ide1234-2.
    static int count = 0;
    const fs::path folder = fs::path(ZARNIT_SKETCH_WORK) /
                            (kind + std::to_string(getpid()) + "-" + std::to_string(++count));
    fs::create_directories(folder);
    return folder;
}

} // namespace

std::pair<int, std::string> RunProgram(const std::vector<std::string> &arguments)
{
    std::string command;
    for (const std::string &argument : arguments) {
        // Each argument goes in single quotes, and a quote inside is written '\'' (close, escaped
        // quote, reopen). So it's becomes 'it'\''s', and spaces and shell characters pass as they
        // are.
        command += '\'';
        for (const char c : argument)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "' ";
    }
    // 2>&1 joins the program's error output into the pipe, in the order it is printed.
    FILE *pipe = popen((command + "2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    // A program ended by a signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

SketchBuild CompileSketch(const std::string &sketch, SignBoard board)
{
    const fs::path folder = NewFolder("sketch");
    // The temporary stream closes at the end of the statement, before the compiler reads the file.
    std::ofstream(folder / "zeige.ino") << sketch;
    SketchBuild built;
    built.elf = (folder / "zeige.elf").string();
    // The elf path is filled in even when compiling fails; status says whether it exists.
    std::tie(built.status, built.output) =
        RunProgram({std::string(ZARNIT_SKETCH_TOOLS) + "/compile-sketch.sh", (folder / "zeige.ino").string(),
                    BoardName(board), std::string(ZARNIT_ARDUINO_CORES) + "/arduino-core-" + BoardName(board) + ".a",
                    built.elf});
    return built;
}

SketchBuild BuildSketchAsTheIde(const std::string &sketch, SignBoard board)
{
    const fs::path folder = NewFolder("ide");
    fs::create_directories(folder / "zeige");
    fs::create_directories(folder / "build");
    std::ofstream(folder / "zeige" / "zeige.ino") << sketch;
    SketchBuild built;
    built.elf = (folder / "build" / "zeige.ino.elf").string();
    std::string output;
    std::tie(built.status, output) = RunProgram(
        {ZARNIT_ARDUINO_BUILDER, "-compile", "-hardware", "/usr/share/arduino/hardware", "-hardware",
         "/usr/share/arduino-builder", "-tools", "/usr/share/arduino-builder", "-fqbn",
         board == SignBoard::Mega2560 ? "arduino:avr:mega:cpu=atmega2560" : "arduino:avr:uno", "-build-path",
         (folder / "build").string(), "-warnings", "all",
         // gcc-avr 5.4 lacks DECIMAL_DIG, which the core's WString.cpp asks for.
         "-prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=__DECIMAL_DIG__", (folder / "zeige" / "zeige.ino").string()});
    // The core's own warnings are not the sketch's.
    std::istringstream lines(output);
    // On failure every line is kept; on success only the lines that name the sketch file.
    for (std::string line; std::getline(lines, line);)
        if (built.status != 0 || line.find("zeige.ino:") != std::string::npos)
            built.output += line + "\n";
    return built;
}
