// The C text compiled by gcc (as C99) and g++ (as C++17), the Python text run by python3: each
// harness prints the bytes it got, and they must be the bytes the binary Data lines spell, in the
// same order, and the durations.
#include "TestSeed.h"
#include "text/FramesText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The values the binary text spells, one hex pair a line, then the durations, one a line: what
// each harness prints.
std::string ExpectedPrint(const Frames &frames, const DataOptions &options)
{
    OutputFormat basic;
    std::string text = BuildFramesText(frames, options, basic) + "\r\n";
    std::string printed;
    for (std::size_t at = text.find("&B"); at != std::string::npos; at = text.find("&B", at + 2)) {
        unsigned value = 0;
        for (std::size_t digit = 0; digit < 8; ++digit)
            value = value * 2 + static_cast<unsigned>(text[at + 2 + digit] - '0');
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X\n", value);
        printed += pair;
    }
    if (frames.size() > 1)
        for (const Frame &frame : frames)
            printed += std::to_string(frame.duration) + "\n";
    return printed;
}

struct CommandRun {
    int status;
    std::string output;
};

CommandRun RunCommand(const std::string &command)
{
    CommandRun run{-1, {}};
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, got);
    run.status = pclose(pipe);
    return run;
}

void WriteFile(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class FormatConsumers : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("zarnit-consumers-" + std::to_string(seed_));
        fs::create_directories(folder_ / "avr");
        // The AVR's header as far as the text needs it, so that PROGMEM compiles on this machine too.
        WriteFile(folder_ / "avr" / "pgmspace.h", "#define PROGMEM\n");
        WriteFile(folder_ / "harness.c",
                  "#include <stdio.h>\n#include \"bild.h\"\n"
                  "int main(void) {\n"
                  "    const unsigned char *bytes = (const unsigned char *)ding;\n"
                  "    for (unsigned long i = 0; i < sizeof ding; ++i) printf(\"%02X\\n\", bytes[i]);\n"
                  "#ifdef FRAMES\n"
                  "    for (unsigned long i = 0; i < sizeof ding_dauer_ms / sizeof ding_dauer_ms[0]; ++i)\n"
                  "        printf(\"%u\\n\", (unsigned)ding_dauer_ms[i]);\n"
                  "#endif\n"
                  "    return 0;\n}\n");
        WriteFile(folder_ / "harness.py",
                  "import sys\n"
                  "scope = {}\n"
                  "exec(open(sys.argv[1]).read(), scope)\n"
                  "data = scope['ding']\n"
                  "if isinstance(data, list):\n"
                  "    assert all(isinstance(frame, bytes) for frame in data)\n"
                  "    data = b''.join(data)\n"
                  "assert isinstance(data, bytes)\n"
                  "for value in data: print('%02X' % value)\n"
                  "for duration in scope.get('ding_dauer_ms', []): print(duration)\n");
    }
    void TearDown() override { fs::remove_all(folder_); }

    Frames RandomFrames(int count, int width)
    {
        Frames frames(static_cast<std::size_t>(count));
        for (Frame &frame : frames) {
            frame.picture.SetWidth(width);
            frame.duration =
                std::uniform_int_distribution<int>(Frame::MinDuration, Frame::MaxDuration)(random_);
            for (int x = 1; x < width - 1; ++x)
                for (int y = 0; y < TBitImage::MaxHeight; ++y)
                    frame.picture.SetPixel(x, y, random_() % 3 == 0);
        }
        return frames;
    }

    const unsigned seed_ = TestSeed();
    std::mt19937 random_{seed_};
    fs::path folder_;
};

TEST_F(FormatConsumers, CompilersAndPythonGetTheBytes)
{
    for (int count : {1, 3})
        for (unsigned flags : {0u, 2u, 5u, 15u}) {
            const Frames frames = RandomFrames(count, 2 * (2 + static_cast<int>(random_() % 40)));
            const DataOptions options{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0};
            const std::string expected = ExpectedPrint(frames, options);
            const std::string context = "seed " + std::to_string(seed_) + ", " + std::to_string(count) +
                                        " frames, flags " + std::to_string(flags);
            for (bool progmem : {false, true}) {
                OutputFormat c;
                c.format = TextFormat::CArray;
                c.name = "ding";
                c.progmem = progmem;
                WriteFile(folder_ / "bild.h", BuildFramesText(frames, options, c));
                const std::string define = count > 1 ? " -DFRAMES" : "";
                const std::string flagsC = " -Wall -Wextra -Werror -pedantic -I" + folder_.string() + define;
                for (const std::string &compile :
                     {std::string(ZARNIT_GCC) + " -std=c99" + flagsC + " -x c ",
                      std::string(ZARNIT_GXX) + " -std=c++17" + flagsC + " -x c++ "}) {
                    const fs::path program = folder_ / "harness";
                    const CommandRun built =
                        RunCommand(compile + (folder_ / "harness.c").string() + " -o " + program.string());
                    ASSERT_EQ(built.status, 0) << context << ": " << compile << "\n" << built.output;
                    const CommandRun ran = RunCommand(program.string());
                    ASSERT_EQ(ran.status, 0) << context;
                    EXPECT_EQ(ran.output, expected) << context << ": " << compile;
                }
            }
            OutputFormat python;
            python.format = TextFormat::Python;
            python.name = "ding";
            WriteFile(folder_ / "bild.py", BuildFramesText(frames, options, python));
            const CommandRun ran =
                RunCommand(std::string(ZARNIT_PYTHON) + " " + (folder_ / "harness.py").string() + " " +
                           (folder_ / "bild.py").string());
            ASSERT_EQ(ran.status, 0) << context << "\n" << ran.output;
            EXPECT_EQ(ran.output, expected) << context << ": python";
        }
}

} // namespace
