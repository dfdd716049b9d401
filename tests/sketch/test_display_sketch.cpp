// The display programs compiled for the board as the Arduino IDE would and run on a simulated board,
// with what the simulated display lights compared with the picture.
#include "SerialBridge.h"
#include "SignModels.h"
#include "SimulatedBoard.h"
#include "SketchBuild.h"
#include "tests/PictureFixture.h"
#include "device/DisplaySketch.h"
#include "device/LiveProtocol.h"
#include "fonts/PixelFont.h"
#include "formats/StillPictureFiles.h"
#include "text/DataText.h"
#include "text/FramesText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t Ms = SimulatedBoard::CyclesPerMillisecond;

// The sketch compiled for the board with every warning an error: the program's path.
fs::path Compile(const std::string &sketch, SignBoard board)
{
    const SketchBuild built = CompileSketch(sketch, board);
    EXPECT_EQ(built.status, 0) << built.output;
    EXPECT_EQ(built.output, "") << "the compiler said something";
    return built.elf;
}

// The same built as the Arduino IDE builds it, with no warning in the sketch's lines.
fs::path BuildAsTheIde(const std::string &sketch, SignBoard board)
{
    const SketchBuild built = BuildSketchAsTheIde(sketch, board);
    EXPECT_EQ(built.status, 0) << built.output;
    EXPECT_EQ(built.output, "") << "the compiler said something";
    return built.elf;
}

// Flash (text and initialised data) and RAM (data and bss) of a compiled program.
std::pair<long long, long long> SizesOf(const fs::path &elf)
{
    const auto [status, output] = RunProgram({"avr-size", elf.string()});
    std::istringstream lines(output);
    std::string header;
    std::getline(lines, header);
    long long text = 0, data = 0, bss = 0;
    lines >> text >> data >> bss;
    return {text + data, data + bss};
}

// A picture with cells scattered by the seed, its first and last columns left empty so that trimming
// leaves some out.
TBitImage Scattered(int width, int height, unsigned seed, int emptyLeft = 3, int emptyRight = 2)
{
    TBitImage picture;
    picture.SetHeight(height);
    picture.SetWidth(width);
    std::mt19937 random(seed);
    for (int x = emptyLeft; x < width - emptyRight; ++x)
        for (int y = 0; y < height; ++y)
            if (random() % 3 == 0)
                picture.SetPixel(x, y, 1);
    return picture;
}

Frames OneFrame(const TBitImage &picture) { return {Frame{picture, Frame::DefaultDuration}}; }

// What the sign should show of the picture from its shown column start: the columns the text holds
// (trimming leaves some out) from the sign's left edge, then dark, or the picture's start again in
// a banner; rows below the picture dark.
TBitImage Expected(const Frames &frames, int frame, const DataOptions &options, int signColumns, int signRows,
                   int start, bool banner)
{
    const ColumnRange range = FramesOutputColumns(frames, options.trim);
    const int shown = range.last - range.first + 1;
    const TBitImage &picture = frames[static_cast<std::size_t>(frame)].picture;
    TBitImage sign;
    sign.SetHeight(signRows);
    sign.SetWidth(signColumns);
    for (int x = 0; x < signColumns; ++x) {
        int column = start + x;
        if (column >= shown) {
            if (!banner)
                continue;
            column %= shown;
        }
        for (int y = 0; y < picture.Height(); ++y)
            sign.SetPixel(x, y, picture.GetPixel(range.first + column, y));
    }
    return sign;
}

#define EXPECT_SAME_PICTURE(lit, expected) EXPECT_EQ(RowsOf(lit), RowsOf(expected))

int Bands(int height) { return height / 8; }

SignChoices Max7219(int modules, SignBoard board = SignBoard::UnoNano)
{
    SignChoices choices;
    choices.display = SignDisplay::Max7219;
    choices.count = modules;
    choices.board = board;
    return choices;
}

SignChoices P10(int panels)
{
    SignChoices choices;
    choices.display = SignDisplay::P10;
    choices.count = panels;
    return choices;
}

std::string Name(const DataOptions &o)
{
    return std::string(o.mirror ? "S" : "-") + (o.trim ? "K" : "-") + (o.mirrorBits ? "B" : "-") +
           (o.columnOrder ? "I" : "-");
}

struct StillCase {
    SignDisplay display;
    int count;
    int height;
    int width;
    DataOptions options;
};

} // namespace

// Still pictures at every height, under option sets that take in every flag, narrower than the sign
// and exactly as wide.
TEST(DisplaySketch, StillPicturesShowAsDrawn)
{
    const StillCase cases[] = {
        {SignDisplay::Max7219, 4, 8, 20, {false, false, false, false}},
        {SignDisplay::Max7219, 4, 16, 32, {true, false, false, false}},
        {SignDisplay::Max7219, 2, 24, 10, {false, true, true, false}},
        {SignDisplay::Max7219, 4, 32, 32, {true, false, true, true}},
        {SignDisplay::Max7219, 3, 32, 18, {false, true, false, true}},
        {SignDisplay::P10, 1, 8, 16, {true, false, false, false}},
        {SignDisplay::P10, 1, 16, 32, {false, false, true, true}},
        {SignDisplay::P10, 2, 24, 64, {true, true, false, false}},
        {SignDisplay::P10, 2, 32, 40, {true, true, true, true}},
    };
    unsigned seed = 1;
    for (const StillCase &c : cases) {
        SCOPED_TRACE(std::string(InfoOf(c.display).commandName) + " × " + std::to_string(c.count) + ", " +
                     std::to_string(c.width) + " × " + std::to_string(c.height) + " " + Name(c.options));
        SignChoices choices = c.display == SignDisplay::Max7219 ? Max7219(c.count) : P10(c.count);
        choices.brightness = 9;
        const Frames frames = OneFrame(Scattered(c.width, c.height, ++seed));
        SimulatedBoard board(Compile(BuildDisplaySketch(frames, c.options, choices), choices.board), choices.board);
        const TBitImage expected =
            Expected(frames, 0, c.options, SignColumns(choices), SignRows(choices, c.height), 0, false);
        if (c.display == SignDisplay::Max7219) {
            Max7219Chain chain(board, c.count, Bands(c.height));
            ASSERT_TRUE(board.RunUntil(30 * Ms));
            EXPECT_SAME_PICTURE(chain.Lit(), expected);
            EXPECT_EQ(chain.Intensity(0), 9);
            // Nothing changes, so nothing more is sent.
            const int loads = chain.Loads();
            ASSERT_TRUE(board.RunUntil(60 * Ms));
            EXPECT_EQ(chain.Loads(), loads);
        } else {
            P10Chain chain(board, c.count, c.height > 16 ? 2 : 1);
            ASSERT_TRUE(board.RunUntil(30 * Ms));
            EXPECT_SAME_PICTURE(chain.Lit(), expected);
        }
    }
}

// One frame wider than the sign runs through it seamlessly: at step s, sign column c shows picture
// column (s + c) mod width, a step every 1000 / speed ms, through the wrap and on.
TEST(DisplaySketch, BannerStepsOnTime)
{
    struct BannerCase {
        SignDisplay display;
        int count, height, width, speed, steps;
        DataOptions options;
    };
    const BannerCase cases[] = {
        {SignDisplay::Max7219, 1, 8, 12, 100, 15, {true, false, false, true}},
        {SignDisplay::Max7219, 2, 16, 26, 40, 6, {false, true, true, false}},
        {SignDisplay::P10, 1, 16, 40, 100, 5, {false, false, false, false}},
    };
    unsigned seed = 100;
    for (const BannerCase &c : cases) {
        SCOPED_TRACE(std::string(InfoOf(c.display).commandName) + ", " + std::to_string(c.width) + " columns " +
                     Name(c.options));
        SignChoices choices = c.display == SignDisplay::Max7219 ? Max7219(c.count) : P10(c.count);
        choices.speed = c.speed;
        const Frames frames = OneFrame(Scattered(c.width, c.height, ++seed, 1, 1));
        SimulatedBoard board(Compile(BuildDisplaySketch(frames, c.options, choices), choices.board), choices.board);
        const SignModel sign(board, choices, c.height);
        const std::uint64_t step = SimulatedBoard::CyclesPerSecond / static_cast<std::uint64_t>(c.speed);
        const int columns = FramesOutputColumns(frames, c.options.trim).last -
                            FramesOutputColumns(frames, c.options.trim).first + 1;
        for (int s = 0; s < c.steps; ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            const TBitImage expected = Expected(frames, 0, c.options, SignColumns(choices),
                                                SignRows(choices, c.height), s % columns, true);
            // Just before the next step, after this one was drawn (a P10 phase takes 2 ms to come round).
            ASSERT_TRUE(board.RunUntil((s + 1) * step - Ms / 10));
            EXPECT_SAME_PICTURE(sign.Lit(), expected);
        }
    }
}

// The goal: a banner step on four bands of eight modules sent within 2 ms of simulated time.
TEST(DisplaySketch, BannerStepOnThirtyTwoModulesTakesAtMostTwoMilliseconds)
{
    const SignChoices choices = Max7219(8);
    const DataOptions options{};
    const Frames frames = OneFrame(Scattered(300, 32, 7, 0, 0));
    SimulatedBoard board(Compile(BuildDisplaySketch(frames, options, choices), choices.board), choices.board);
    Max7219Chain chain(board, 8, 4);
    const std::uint64_t step = SimulatedBoard::CyclesPerSecond / SignChoices::DefaultSpeed;
    std::uint64_t longest = 0;
    for (int s = 1; s <= 3; ++s) {
        ASSERT_TRUE(board.RunUntil(s * step - Ms / 10));
        const int loadsBefore = chain.Loads();
        ASSERT_TRUE(board.RunUntil(s * step + 3 * Ms));
        ASSERT_GT(chain.Loads(), loadsBefore);
        longest = std::max(longest, chain.LastLoadCycle() - s * step);
        EXPECT_SAME_PICTURE(chain.Lit(), Expected(frames, 0, options, 64, 32, s, true));
    }
    std::printf("longest banner step on 4 × 8 modules: %.3f ms\n", static_cast<double>(longest) / Ms);
    EXPECT_LE(longest, 2 * Ms);
}

// Frames one after the other, each for its duration and from its first column, over and over.
TEST(DisplaySketch, FramesFollowTheirDurations)
{
    for (const SignDisplay display : {SignDisplay::Max7219, SignDisplay::P10}) {
        SCOPED_TRACE(InfoOf(display).commandName);
        const SignChoices choices = display == SignDisplay::Max7219 ? Max7219(2) : P10(1);
        const int height = display == SignDisplay::Max7219 ? 8 : 16;
        const int width = display == SignDisplay::Max7219 ? 16 : 40; // P10: wider than the sign
        const DataOptions options{false, true, false, true};
        Frames frames;
        for (const int duration : {30, 50, 20})
            frames.push_back(Frame{Scattered(width, height, 200 + static_cast<unsigned>(duration), 1, 1), duration});
        SimulatedBoard board(Compile(BuildDisplaySketch(frames, options, choices), choices.board), choices.board);
        const SignModel sign(board, choices, height);
        std::uint64_t start = 0;
        for (int round = 0; round < 2; ++round) {
            for (int frame = 0; frame < 3; ++frame) {
                SCOPED_TRACE("round " + std::to_string(round) + ", frame " + std::to_string(frame));
                const std::uint64_t end = start + static_cast<std::uint64_t>(frames[frame].duration) * Ms;
                ASSERT_TRUE(board.RunUntil(end - Ms));
                EXPECT_SAME_PICTURE(sign.Lit(), Expected(frames, frame, options, SignColumns(choices),
                                                    SignRows(choices, height), 0, false));
                start = end;
            }
        }
    }
}

// The eight ways modules may be wired: the sketch set to a module's way shows the picture on it, still
// and through banner steps; set to FC-16, it does not on any other.
TEST(DisplaySketch, EachWiringOfTheModulesShowsThePicture)
{
    SignChoices choices = Max7219(2);
    choices.speed = 100;
    const DataOptions options{};
    const Frames frames = OneFrame(Scattered(22, 16, 31, 0, 0));
    const std::string sketch = BuildDisplaySketch(frames, options, choices);
    const std::string fc16 = "#define VERDRAHTUNG 0";
    ASSERT_NE(sketch.find(fc16), std::string::npos);
    const fs::path asFc16 = Compile(sketch, choices.board);
    for (int wiring = 0; wiring < 8; ++wiring) {
        SCOPED_TRACE("wiring " + std::to_string(wiring));
        std::string wired = sketch;
        wired.replace(wired.find(fc16), fc16.size(), "#define VERDRAHTUNG " + std::to_string(wiring));
        SimulatedBoard board(Compile(wired, choices.board), choices.board);
        Max7219Chain chain(board, 2, 2, wiring);
        for (int s = 0; s < 9; s += 4) {
            ASSERT_TRUE(board.RunUntil((s + 1) * 10 * Ms - Ms / 10));
            EXPECT_SAME_PICTURE(chain.Lit(), Expected(frames, 0, options, 16, 16, s, true)) << "step " << s;
        }
        if (wiring != 0) {
            SimulatedBoard fc16Board(asFc16, choices.board);
            Max7219Chain fc16Chain(fc16Board, 2, 2, wiring);
            ASSERT_TRUE(fc16Board.RunUntil(5 * Ms));
            EXPECT_NE(RowsOf(fc16Chain.Lit()), RowsOf(Expected(frames, 0, options, 16, 16, 0, true)));
        }
    }
}

// Only changed rows are sent: a banner of a picture with cells in one row only sends that row's
// register once a step.
TEST(DisplaySketch, OnlyChangedRowsAreSent)
{
    SignChoices choices = Max7219(2);
    choices.speed = 100;
    TBitImage picture;
    picture.SetHeight(8);
    picture.SetWidth(24);
    for (int x = 0; x < 24; x += 3)
        picture.SetPixel(x, 5, 1);
    const Frames frames = OneFrame(picture);
    SimulatedBoard board(Compile(BuildDisplaySketch(frames, {}, choices), choices.board), choices.board);
    Max7219Chain chain(board, 2, 1);
    ASSERT_TRUE(board.RunUntil(10 * Ms - Ms / 10));
    for (int s = 1; s <= 4; ++s) {
        const int loads = chain.Loads();
        ASSERT_TRUE(board.RunUntil((s + 1) * 10 * Ms - Ms / 10));
        EXPECT_EQ(chain.Loads() - loads, 1) << "step " << s;
        EXPECT_SAME_PICTURE(chain.Lit(), Expected(frames, 0, {}, 16, 8, s, true));
    }
}

// The goal: refreshing 4 × 2 panels, at least 100 times a second, takes at most a quarter of the CPU;
// and each phase is lit (brightness + 1) / 16 of its time.
TEST(DisplaySketch, P10RefreshOfEightPanelsTakesAtMostAQuarterOfTheCpu)
{
    for (const int brightness : {15, 4, 0}) {
        SCOPED_TRACE("brightness " + std::to_string(brightness));
        SignChoices choices = P10(4);
        choices.brightness = brightness;
        const Frames frames = OneFrame(Scattered(128, 32, 77, 0, 0));
        SimulatedBoard board(Compile(BuildDisplaySketch(frames, {}, choices), choices.board), choices.board);
        P10Chain chain(board, 4, 2);
        ASSERT_TRUE(board.RunUntil(20 * Ms));
        EXPECT_SAME_PICTURE(chain.Lit(), Expected(frames, 0, {}, 128, 32, 0, false));
        const std::uint64_t timerBefore = board.Timer1Cycles();
        const std::uint64_t litBefore = chain.LitCycles();
        const int latchesBefore = chain.Latches();
        ASSERT_TRUE(board.RunUntil(520 * Ms));
        const double cpu = static_cast<double>(board.Timer1Cycles() - timerBefore) / static_cast<double>(500 * Ms);
        const double lit = static_cast<double>(chain.LitCycles() - litBefore) / static_cast<double>(500 * Ms);
        const double refreshes = (chain.Latches() - latchesBefore) / 4.0 * 2; // per second
        std::printf("P10, 4 × 2 panels, brightness %d: refresh interrupts %.1f %% of the CPU, %.0f full refreshes "
                    "a second, lit %.1f %% of the time\n",
                    brightness, 100 * cpu, refreshes, 100 * lit);
        EXPECT_LE(cpu, 0.25);
        EXPECT_GE(refreshes, 100);
        EXPECT_NEAR(lit, (brightness + 1) / 16.0, 0.01);
    }
}

// Room: what is too large for the Uno is refused and fits the Mega, where it runs; the largest signs'
// programs with data up to the room the Uno leaves them fit its flash and RAM.
TEST(DisplaySketch, TheRoomOfTheBoards)
{
    const DataOptions options{};
    Frames frames(9, Frame{Scattered(900, 32, 5, 0, 0), 40}); // 9 × 3600 bytes
    SignChoices choices = Max7219(4);
    EXPECT_NE(RoomFault(frames, options, choices), "");
    choices.board = SignBoard::Mega2560;
    ASSERT_EQ(RoomFault(frames, options, choices), "");
    SimulatedBoard board(Compile(BuildDisplaySketch(frames, options, choices), choices.board), choices.board);
    Max7219Chain chain(board, 4, 4);
    ASSERT_TRUE(board.RunUntil(20 * Ms));
    EXPECT_SAME_PICTURE(chain.Lit(), Expected(frames, 0, options, 32, 32, 0, false));

    for (const SignChoices &largest : {Max7219(32), P10(8)}) {
        SCOPED_TRACE(InfoOf(largest.display).commandName);
        // Frames of 30 columns, as many as the room takes.
        const Frame frame{Scattered(30, 32, 9, 0, 0), 100};
        Frames filling(1, frame);
        const long long perFrame = RoomOf(filling, options, largest).arrayBytes + 2;
        filling.assign(static_cast<std::size_t>(RoomOf(filling, options, largest).roomBytes / perFrame), frame);
        ASSERT_EQ(RoomFault(filling, options, largest), "");
        const auto [flash, ram] = SizesOf(Compile(BuildDisplaySketch(filling, options, largest), largest.board));
        std::printf("%s with %lld data bytes: %lld bytes of flash, %lld of RAM\n", InfoOf(largest.display).commandName,
                    RoomOf(filling, options, largest).dataBytes, flash, ram);
        EXPECT_LE(flash, InfoOf(SignBoard::UnoNano).flashBytes);
        EXPECT_LE(ram, 1792) << "leaves the stack too little of the Uno's 2 KiB";
    }
}

// Built by the Arduino IDE's own builder, the sketches run as they do built by our rule.
TEST(DisplaySketch, TheIdesBuildShowsThePicture)
{
    const DataOptions options{true, false, true, false};
    SignChoices p10OnTheMega = P10(2);
    p10OnTheMega.board = SignBoard::Mega2560;
    for (const auto &[choices, width, height] : {std::tuple{Max7219(4), 28, 16}, std::tuple{p10OnTheMega, 60, 24}}) {
        SCOPED_TRACE(InfoOf(choices.display).commandName);
        const Frames frames = OneFrame(Scattered(width, height, 41));
        SimulatedBoard board(BuildAsTheIde(BuildDisplaySketch(frames, options, choices), choices.board),
                             choices.board);
        const SignModel sign(board, choices, height);
        ASSERT_TRUE(board.RunUntil(30 * Ms));
        EXPECT_SAME_PICTURE(sign.Lit(), Expected(frames, 0, options, SignColumns(choices),
                                                 SignRows(choices, height), 0, false));
    }
}

// The picture of a word in a 5 × 8 pixel font, as the MAX7219 chain lights it.
TEST(DisplaySketch, AWordOnTheModules)
{
    PixelFontOpened opened = PixelFont::Open("/usr/share/fonts/X11/misc/spleen-5x8.pcf.gz");
    ASSERT_TRUE(opened.font) << opened.error;
    TBitImage picture = PictureOfText(opened.font->Render(U"Zarnit", {}));
    picture.SetHeight(8);
    const SignChoices choices = Max7219(4);
    const Frames frames = OneFrame(picture);
    SimulatedBoard board(Compile(BuildDisplaySketch(frames, {}, choices), choices.board), choices.board);
    Max7219Chain chain(board, 4, 1);
    ASSERT_TRUE(board.RunUntil(20 * Ms));
    const TBitImage lit = chain.Lit();
    EXPECT_SAME_PICTURE(lit, Expected(frames, 0, {}, 32, 8, 0, false));
    std::istringstream drawn(RowsOf(picture)), shown(RowsOf(lit));
    std::printf("picture%*s   lit by the chain\n", picture.Width() - 7, "");
    for (std::string left, right; std::getline(drawn, left) && std::getline(shown, right);)
        std::printf("%s   %s\n", left.c_str(), right.c_str());
}

namespace {

// The host's end of the board's serial port: what it sends, and the messages the board answers.
class SerialHost {
public:
    explicit SerialHost(SimulatedBoard &board) : board_(board)
    {
        board.OnSerialByte([this](std::uint8_t byte) {
            for (const Live::Reader::Event &event : reader_.Feed(&byte, 1))
                if (event.kind == Live::Reader::Event::Found)
                    received_.push_back(event.message);
        });
    }

    void Send(const std::vector<std::uint8_t> &bytes) { board_.SendOverSerial(bytes); }
    // Sends the message and runs the board until it answered it (at most 200 ms): the answer.
    std::optional<Live::Message> Ask(const Live::Message &message)
    {
        Send(Live::Encoded(message));
        return Answer(message.sequence);
    }
    std::optional<Live::Message> Answer(std::uint8_t sequence)
    {
        const std::uint64_t end = board_.Cycle() + 200 * Ms;
        while (board_.Cycle() < end) {
            for (auto it = received_.begin(); it != received_.end(); ++it)
                if (it->sequence == sequence && it->type != static_cast<std::uint8_t>(Live::Type::Hello)) {
                    const Live::Message answer = *it;
                    received_.erase(it);
                    return answer;
                }
            if (!board_.RunUntil(board_.Cycle() + Ms / 4))
                return std::nullopt;
        }
        return std::nullopt;
    }
    std::optional<Live::Status> StatusOf(const Live::Message &message)
    {
        const std::optional<Live::Message> answer = Ask(message);
        return answer ? Live::AcknowledgementOf(*answer, message.sequence) : std::nullopt;
    }
    const std::vector<Live::Message> &Received() const { return received_; }

private:
    SimulatedBoard &board_;
    Live::Reader reader_{1024};
    std::vector<Live::Message> received_;
};

} // namespace

// The board says who it is, takes columns in place of the stored picture, refuses what it cannot
// show or hold, and shows the stored picture again at the end.
TEST(DisplaySketch, TheLiveViewOnTheModules)
{
    const SignChoices choices = Max7219(4);
    const Frames stored = OneFrame(Scattered(20, 16, 51));
    SimulatedBoard board(Compile(BuildDisplaySketch(stored, {}, choices), choices.board), choices.board);
    Max7219Chain chain(board, 4, 2);
    SerialHost host(board);
    ASSERT_TRUE(board.RunUntil(20 * Ms));
    ASSERT_EQ(host.Received().size(), 1u);
    EXPECT_EQ(host.Received()[0].type, static_cast<std::uint8_t>(Live::Type::Hello));

    const std::optional<Live::Message> who = host.Ask(Live::IdentifyMessage(1));
    ASSERT_TRUE(who);
    const std::optional<Live::Identity> identity = Live::IdentityOf(*who);
    ASSERT_TRUE(identity);
    EXPECT_EQ(*identity, (Live::Identity{1, 16, 32, 5 + 32 * 2, "MAX7219 4×8×8 in 2 Reihen"}));

    const TBitImage drawn = Scattered(32, 16, 52, 0, 0);
    // Noise and a message broken off before it do not keep it from being taken.
    host.Send({0x00, 0x5A, 0x13, 0xA5});
    EXPECT_EQ(host.StatusOf(Live::ColumnsMessage(2, drawn, 0, 32)), Live::Status::Taken);
    EXPECT_SAME_PICTURE(chain.Lit(), drawn);
    // Some of the columns, lower than the sign: the rows below are dark.
    TBitImage low = Scattered(32, 8, 53, 0, 0);
    EXPECT_EQ(host.StatusOf(Live::ColumnsMessage(3, low, 8, 10)), Live::Status::Taken);
    TBitImage expected = drawn;
    for (int x = 8; x < 18; ++x)
        expected.SetWord(x, low.Word(x));
    EXPECT_SAME_PICTURE(chain.Lit(), expected);

    struct Refused {
        const char *name;
        std::vector<std::uint8_t> bytes;
        Live::Status status;
    };
    std::vector<std::uint8_t> corrupted = Live::Encoded(Live::ColumnsMessage(4, drawn, 0, 4));
    corrupted[9] ^= 0x01;
    TBitImage high = Scattered(32, 24, 54, 0, 0);
    const Refused refused[] = {
        {"bad checksum", corrupted, Live::Status::BadChecksum},
        {"the last two columns again", Live::Encoded(Live::ColumnsMessage(4, drawn, 30, 2)), Live::Status::Taken},
        {"past the sign's right edge", Live::Encoded(Live::ColumnsMessage(4, Scattered(40, 16, 55), 0, 33)),
         Live::Status::WrongShape},
        {"more rows than the sign has", Live::Encoded(Live::ColumnsMessage(4, high, 0, 4)), Live::Status::WrongShape},
        {"more than the board holds", Live::Encoded(Live::ColumnsMessage(4, Scattered(100, 32, 56), 0, 100)),
         Live::Status::WrongShape},
        {"brightness past 15", Live::Encoded(Live::BrightnessMessage(4, 16)), Live::Status::WrongShape},
        {"unknown type", Live::Encoded(Live::Message{'Q', 4, {1, 2}}), Live::Status::UnknownType},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        host.Send(r.bytes);
        const std::optional<Live::Message> answer = host.Answer(4);
        ASSERT_TRUE(answer);
        EXPECT_EQ(Live::AcknowledgementOf(*answer, 4), r.status);
    }
    EXPECT_SAME_PICTURE(chain.Lit(), expected) << "nothing refused changed the sign";

    EXPECT_EQ(host.StatusOf(Live::BrightnessMessage(5, 11)), Live::Status::Taken);
    EXPECT_EQ(chain.Intensity(0), 11);
    // A message broken off by a pause is dropped; the next one is taken.
    const std::vector<std::uint8_t> end = Live::Encoded(Live::EndMessage(6));
    host.Send({end.begin(), end.begin() + 3});
    ASSERT_TRUE(board.RunUntil(board.Cycle() + 150 * Ms));
    EXPECT_EQ(host.StatusOf(Live::EndMessage(7)), Live::Status::Taken);
    EXPECT_SAME_PICTURE(chain.Lit(), Expected(stored, 0, {}, 32, 16, 0, false));
    EXPECT_EQ(chain.Intensity(0), SignChoices::DefaultBrightness) << "the stored picture's own brightness";
}

// A P10 sign shows an 8-row picture on the top rows of 16; the rows below, lit by the live view,
// go dark again at its end.
TEST(DisplaySketch, TheLiveViewEndsOnAPanelAsItBegan)
{
    SignChoices choices = P10(1);
    choices.speed = 100;
    const Frames stored = OneFrame(Scattered(50, 8, 91)); // a banner
    SimulatedBoard board(Compile(BuildDisplaySketch(stored, {}, choices), choices.board), choices.board);
    const SignModel sign(board, choices, 8);
    SerialHost host(board);
    ASSERT_TRUE(board.RunUntil(35 * Ms));
    const TBitImage drawn = Scattered(32, 16, 92, 0, 0);
    EXPECT_EQ(host.StatusOf(Live::ColumnsMessage(1, drawn, 0, 32)), Live::Status::Taken);
    ASSERT_TRUE(board.RunUntil(board.Cycle() + 10 * Ms));
    EXPECT_SAME_PICTURE(sign.Lit(), drawn);
    EXPECT_EQ(host.StatusOf(Live::EndMessage(2)), Live::Status::Taken);
    // All four phases come round before the banner's next step.
    ASSERT_TRUE(board.RunUntil(board.Cycle() + 9 * Ms));
    EXPECT_SAME_PICTURE(sign.Lit(), Expected(stored, 0, {}, 32, 16, 0, true));
}

// While a banner runs on the largest P10 sign, a step takes longer than the serial port's buffer
// lasts at 115200 baud: a message that comes meanwhile is still taken whole.
TEST(DisplaySketch, AMessageDuringABannerStepIsTakenWhole)
{
    SignChoices choices = P10(8);
    choices.speed = 100;
    const Frames stored = OneFrame(Scattered(400, 32, 93));
    SimulatedBoard board(Compile(BuildDisplaySketch(stored, {}, choices), choices.board), choices.board);
    SerialHost host(board);
    ASSERT_TRUE(board.RunUntil(30 * Ms));
    const Live::Identity identity = *Live::IdentityOf(*host.Ask(Live::IdentifyMessage(1)));
    const int columns = Live::ColumnsThatFit(identity.mostPayload, 32);
    // Sent so that it arrives while the next steps are drawn.
    ASSERT_TRUE(board.RunUntil(50 * Ms - 2 * Ms));
    EXPECT_EQ(host.StatusOf(Live::ColumnsMessage(2, Scattered(columns, 32, 94, 0, 0), 0, columns)),
              Live::Status::Taken);
}

// On the Uno the largest sign takes its columns in several messages, as many as it says it holds.
TEST(DisplaySketch, TheLiveViewOnTheLargestSigns)
{
    for (const SignChoices &choices : {Max7219(32), P10(8)}) {
        SCOPED_TRACE(InfoOf(choices.display).commandName);
        const Frames stored = OneFrame(Scattered(40, 32, 61));
        SimulatedBoard board(Compile(BuildDisplaySketch(stored, {}, choices), choices.board), choices.board);
        const SignModel sign(board, choices, 32);
        SerialHost host(board);
        ASSERT_TRUE(board.RunUntil(30 * Ms));
        const std::optional<Live::Message> who = host.Ask(Live::IdentifyMessage(1));
        ASSERT_TRUE(who);
        const Live::Identity identity = *Live::IdentityOf(*who);
        EXPECT_EQ(identity.columns, 256);
        EXPECT_EQ(identity.rows, 32);
        EXPECT_LT(identity.mostPayload, 5 + 256 * 4) << "the Uno holds no whole frame beside the sign's";
        const TBitImage drawn = Scattered(256, 32, 62, 0, 0);
        const int chunk = Live::ColumnsThatFit(identity.mostPayload, 32);
        std::uint8_t sequence = 2;
        for (int first = 0; first < 256; first += chunk, ++sequence)
            ASSERT_EQ(host.StatusOf(Live::ColumnsMessage(sequence, drawn, first, std::min(chunk, 256 - first))),
                      Live::Status::Taken);
        ASSERT_TRUE(board.RunUntil(board.Cycle() + 10 * Ms));
        EXPECT_SAME_PICTURE(sign.Lit(), drawn);
        EXPECT_EQ(host.StatusOf(Live::ColumnsMessage(sequence, drawn, 0, chunk + 1)), Live::Status::WrongShape);
    }
}

// The goal: a frame of 32 × 128, the most a Uno's sign of 4 × 4 modules or 4 × 2 panels shows, in
// one message taken within about 45 ms at 115200 baud, so that 15 and more frames a second arrive.
TEST(DisplaySketch, ALiveFrameOfTheUnosLargestShownSignTravelsInAbout45Milliseconds)
{
    for (const SignChoices &choices : {Max7219(16), P10(4)}) {
        SCOPED_TRACE(InfoOf(choices.display).commandName);
        const Frames stored = OneFrame(Scattered(40, 32, 81));
        SimulatedBoard board(Compile(BuildDisplaySketch(stored, {}, choices), choices.board), choices.board);
        SerialHost host(board);
        ASSERT_TRUE(board.RunUntil(30 * Ms));
        const Live::Identity identity = *Live::IdentityOf(*host.Ask(Live::IdentifyMessage(1)));
        ASSERT_EQ(identity.columns, 128);
        ASSERT_EQ(identity.mostPayload, 5 + 128 * 4) << "the whole frame in one message";
        const std::uint64_t sent = board.Cycle();
        ASSERT_EQ(host.StatusOf(Live::ColumnsMessage(2, Scattered(128, 32, 82, 0, 0), 0, 128)), Live::Status::Taken);
        const double milliseconds = static_cast<double>(board.Cycle() - sent) / Ms;
        std::printf("%s: a 32 × 128 frame taken %.1f ms after it was sent, %.1f frames a second\n",
                    InfoOf(choices.display).commandName, milliseconds, 1000 / milliseconds);
        EXPECT_LE(milliseconds, 1000.0 / 15);
    }
}

// zarnit-convert --send puts a picture on a board that runs the display program, through the
// board's serial port as a program opens it, and leaves it there.
TEST(DisplaySketch, TheCommandLineSendsAPictureToTheBoard)
{
    for (const SignChoices &choices : {Max7219(4), P10(1)}) {
        SCOPED_TRACE(InfoOf(choices.display).commandName);
        const int height = choices.display == SignDisplay::Max7219 ? 8 : 16;
        const Frames stored = OneFrame(Scattered(20, height, 71));
        std::unique_ptr<SignModel> sign;
        SerialBridge bridge(Compile(BuildDisplaySketch(stored, {}, choices), choices.board), choices.board,
                            [&](SimulatedBoard &board) { sign = std::make_unique<SignModel>(board, choices, height); });
        const TBitImage drawn = Scattered(32, height, 72, 0, 0);
        const fs::path file = fs::path(ZARNIT_SKETCH_WORK) / ("gesendet-" + std::to_string(getpid()) + ".pbm");
        std::ofstream(file, std::ios::binary) << PbmBytes(drawn);
        const auto [status, output] = RunProgram(
            {ZARNIT_CONVERT, "--send", bridge.PortPath(), "--height", std::to_string(height), file.string()});
        EXPECT_EQ(status, 0) << output;
        // The last acknowledgement came after the columns were taken; a P10 phase takes 2 ms to come
        // round, so the sign is awaited (at most a second).
        std::string lit;
        for (int tries = 0; tries < 100 && lit != RowsOf(drawn); ++tries) {
            if (tries > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            bridge.WithBoard([&](SimulatedBoard &) { lit = RowsOf(sign->Lit()); });
        }
        EXPECT_EQ(lit, RowsOf(drawn));
    }
}
