// The C text compiled by gcc (as C99) and g++ (as C++17), the Python text run by python3: each
// harness prints the bytes it got, and they must be the bytes the binary Data lines spell, in the
// same order, and the durations; so must the hex and decimal Data lines.
#include "TestSeed.h"
#include "text/FramesText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a BASIC program's READ gets from the Data lines: the picture's values, a hex pair a line, and
// the durations after "Dauer:", one a line; each value &B binary, &H hex or decimal.
struct BasicRead {
    std::string bytes;
    std::string durations;
};

BasicRead ReadBasic(const std::string &text)
{
    BasicRead read;
    bool inDurations = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        inDurations = inDurations || line.rfind("Dauer:", 0) == 0;
        if (line.rfind("Data ", 0) != 0)
            continue;
        std::istringstream values(line.substr(5));
        for (std::string value; std::getline(values, value, ',');) {
            value.erase(0, value.find_first_not_of(' '));
            const int base = value.rfind("&B", 0) == 0 ? 2 : value.rfind("&H", 0) == 0 ? 16 : 10;
            const int number = std::stoi(base == 10 ? value : value.substr(2), nullptr, base);
            if (inDurations) {
                read.durations += std::to_string(number) + "\n";
            } else {
                char pair[4];
                std::snprintf(pair, sizeof pair, "%02X\n", static_cast<unsigned>(number));
                read.bytes += pair;
            }
        }
    }
    return read;
}

// The values the binary Data lines spell, one hex pair a line, then for several frames the
// durations, one a line: what each harness prints for an array.
std::string ExpectedPrint(const Frames &frames, const DataOptions &options)
{
    std::string printed = ReadBasic(BuildFramesText(frames, options)).bytes;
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

// The C harness prints each array and, for several frames, its durations.
std::string CHarness(const std::vector<std::string> &names, bool frames)
{
    std::string harness = "#include <stdio.h>\n#include \"bild.h\"\n"
                          "static void print(const unsigned char *bytes, unsigned long size) {\n"
                          "    for (unsigned long i = 0; i < size; ++i) printf(\"%02X\\n\", bytes[i]);\n}\n";
    if (frames)
        harness += "static void printMs(const uint16_t *ms, unsigned long count) {\n"
                   "    for (unsigned long i = 0; i < count; ++i) printf(\"%u\\n\", (unsigned)ms[i]);\n}\n";
    harness += "int main(void) {\n";
    for (const std::string &name : names) {
        harness += "    print((const unsigned char *)" + name + ", sizeof " + name + ");\n";
        if (frames)
            harness += "    printMs(" + name + "_dauer_ms, sizeof " + name + "_dauer_ms / sizeof " + name +
                       "_dauer_ms[0]);\n";
    }
    return harness + "    return 0;\n}\n";
}

class FormatConsumers : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("zarnit-consumers-" + std::to_string(seed_));
        fs::create_directories(folder_ / "avr");
        // The AVR's header as far as the text needs it, so that PROGMEM compiles on this machine too.
        WriteFile(folder_ / "avr" / "pgmspace.h", "#define PROGMEM\n");
        WriteFile(folder_ / "harness.py",
                  "import sys\n"
                  "scope = {}\n"
                  "exec(open(sys.argv[1]).read(), scope)\n"
                  "for name in sys.argv[2:]:\n"
                  "    data = scope[name]\n"
                  "    if isinstance(data, list):\n"
                  "        assert all(isinstance(frame, bytes) for frame in data)\n"
                  "        data = b''.join(data)\n"
                  "    assert isinstance(data, bytes)\n"
                  "    for value in data: print('%02X' % value)\n"
                  "    for duration in scope.get(name + '_dauer_ms', []): print(duration)\n");
    }
    void TearDown() override { fs::remove_all(folder_); }

    Frames RandomFrames(int count, int width, int height)
    {
        Frames frames(static_cast<std::size_t>(count));
        for (Frame &frame : frames) {
            frame.picture.SetWidth(width);
            frame.picture.SetHeight(height);
            frame.duration =
                std::uniform_int_distribution<int>(Frame::MinDuration, Frame::MaxDuration)(random_);
            for (int x = 1; x < width - 1; ++x)
                for (int y = 0; y < height; ++y)
                    frame.picture.SetPixel(x, y, random_() % 3 == 0);
        }
        return frames;
    }

    const unsigned seed_ = TestSeed();
    std::mt19937 random_{seed_};
    fs::path folder_;
};

// Every height, one frame and three, under all sixteen option sets: the three BASIC texts READ as
// the binary one spells, and the C and Python texts of all option sets, side by side in one file (array
// "ding<flags>", in flash for odd flags), compiled or run once.
TEST_F(FormatConsumers, CompilersAndPythonGetTheBytes)
{
    for (int height : {8, 16, 24, 32})
        for (int count : {1, 3}) {
            const Frames frames = RandomFrames(count, 2 * (2 + static_cast<int>(random_() % 40)), height);
            const std::string context = "seed " + std::to_string(seed_) + ", " + std::to_string(height) +
                                        " rows, " + std::to_string(count) + " frames";
            std::string expected;
            std::string cText;
            std::string pythonText;
            std::vector<std::string> names;
            for (unsigned flags = 0; flags < 16; ++flags) {
                const DataOptions options{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0,
                                          (flags & 8) != 0};
                const std::string print = ExpectedPrint(frames, options);
                for (TextFormat basic :
                     {TextFormat::BasicBinary, TextFormat::BasicHex, TextFormat::BasicDecimal}) {
                    OutputFormat output;
                    output.format = basic;
                    const BasicRead read = ReadBasic(BuildFramesText(frames, options, output));
                    EXPECT_EQ(read.bytes + read.durations, print)
                        << context << ", flags " << flags << ": " << InfoOf(basic).commandName;
                }
                expected += print;
                names.push_back("ding" + std::to_string(flags));
                OutputFormat c;
                c.format = TextFormat::CArray;
                c.name = names.back();
                c.progmem = flags % 2 == 1;
                cText += BuildFramesText(frames, options, c) + "\n";
                OutputFormat python;
                python.format = TextFormat::Python;
                python.name = names.back();
                pythonText += BuildFramesText(frames, options, python) + "\n";
            }
            WriteFile(folder_ / "bild.h", cText);
            WriteFile(folder_ / "harness.c", CHarness(names, count > 1));
            const std::string flagsC = " -Wall -Wextra -Werror -pedantic -I" + folder_.string();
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
            WriteFile(folder_ / "bild.py", pythonText);
            std::string arguments;
            for (const std::string &name : names)
                arguments += " " + name;
            const CommandRun ran =
                RunCommand(std::string(ZARNIT_PYTHON) + " " + (folder_ / "harness.py").string() + " " +
                           (folder_ / "bild.py").string() + arguments);
            ASSERT_EQ(ran.status, 0) << context << "\n" << ran.output;
            EXPECT_EQ(ran.output, expected) << context << ": python";
        }
}

// The C texts of a small picture under each name, in one file compiled by itself; whether the
// compiler took it.
bool Compiles(const std::string &compiler, const std::vector<std::string> &names, bool progmem,
              const fs::path &folder)
{
    TBitImage picture;
    picture.SetWidth(2);
    std::string text;
    for (const std::string &name : names) {
        OutputFormat c;
        c.format = TextFormat::CArray;
        c.name = name;
        c.progmem = progmem;
        text += BuildFramesText({Frame{picture, Frame::DefaultDuration}}, {}, c) + "\n";
    }
    WriteFile(folder / "names.c", text);
    return RunCommand(compiler + " -c " + (folder / "names.c").string() + " -o /dev/null").status == 0;
}

// The names the rule refuses because the C text's headers or its compiler take them: each indeed
// breaks the text (UINT8_MAX would become 255, linux 1), and their free neighbours do not. In GNU C
// and C++20, as a sketch may well be compiled.
TEST_F(FormatConsumers, NamesTheHostsHeadersTakeAreRefused)
{
    const std::string gcc = std::string(ZARNIT_GCC) + " -std=gnu17 -x c";
    const std::string gxx = std::string(ZARNIT_GXX) + " -std=gnu++20 -x c++";
    const struct {
        const char *name;
        const std::string &compiler;
    } taken[] = {
        {"UINT8_MAX", gcc},  {"INT_FAST16_MIN", gcc}, {"SIZE_MAX", gcc}, {"WINT_MAX", gcc},
        {"int8_t", gcc},     {"uintptr_t", gcc},      {"linux", gcc},    {"unix", gxx},
        {"INT8_WIDTH", gxx}, {"concept", gxx},        {"typeof", gcc},   {"_Alignas", gcc},
    };
    for (const auto &[name, compiler] : taken) {
        EXPECT_FALSE(IsArrayName(name)) << name;
        EXPECT_FALSE(Compiles(compiler, {name}, false, folder_)) << name << " under " << compiler;
    }
    const std::vector<std::string> free{"uint8", "UINT8", "INT8_MAXI", "Linux", "unix_", "_x", "size"};
    for (const std::string &name : free)
        EXPECT_TRUE(IsArrayName(name)) << name;
    for (const std::string &compiler : {gcc, gxx})
        EXPECT_TRUE(Compiles(compiler, free, false, folder_)) << compiler;
}

// The same with avr-gcc and the real <avr/pgmspace.h>.
TEST_F(FormatConsumers, NamesTheAvrsHeadersTakeAreRefused)
{
    const std::string avr = ZARNIT_AVR_GCC;
    if (avr.empty() || avr.find("NOTFOUND") != std::string::npos)
        GTEST_SKIP() << "avr-gcc is not installed";
    const std::string compiler = avr + " -mmcu=atmega328p -x c";
    for (const char *name : {"PROGMEM", "size_t", "memcpy_P", "strlen_PF", "PRIx8", "uint_farptr_t", "AVR"}) {
        EXPECT_FALSE(IsArrayName(name)) << name;
        EXPECT_FALSE(Compiles(compiler, {name}, true, folder_)) << name;
    }
    const std::vector<std::string> free{"progmem", "avr", "pgm_read", "logo_P", "PRIx", "size"};
    for (const std::string &name : free)
        EXPECT_TRUE(IsArrayName(name)) << name;
    EXPECT_TRUE(Compiles(compiler, free, true, folder_));
}

} // namespace
