// Benchmarks of the core: text generation and reading back, shift and width changes, GIF, the
// recovery file, and text drawn in a pixel font; and the command line's reader of interlaced PNGs.
#include "PictureFixture.h"
#include "device/DisplaySketch.h"
#include "fonts/PixelFont.h"
#include "formats/GifFile.h"
#include "formats/RecoveryFile.h"
#include "formats/SafeFileWrite.h"
#include "model/TBitImage.h"
#include "text/DataParser.h"
#include "text/DataText.h"
#include "text/FramesText.h"
#include "zarnit-convert/DecodedImage.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A picture with a scattered pattern and empty columns at both ends, so trimming has work to do.
TBitImage PatternPicture(int width, int height = TBitImage::MaxHeight)
{
    TBitImage picture;
    picture.SetWidth(width);
    picture.SetHeight(height);
    for (int x = 2; x < width - 2; ++x)
        for (int y = 0; y < height; ++y)
            picture.SetPixel(x, y, ((x * 7 + y * 13) % 5) < 2 ? 1 : 0);
    return picture;
}

void BM_BuildDataText(benchmark::State &state)
{
    const TBitImage picture = PatternPicture(static_cast<int>(state.range(0)));
    const auto flags = static_cast<unsigned>(state.range(1));
    for (auto _ : state) {
        std::string text = BuildDataText(picture, OptionsFromFlags(flags));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BuildDataText)->ArgsProduct({{32, 200, 1000, 4096}, {0, 15}})->Unit(benchmark::kMicrosecond);

// The text of a picture so many columns wide and rows high, without options.
void BM_BuildDataTextHeight(benchmark::State &state)
{
    const TBitImage picture =
        PatternPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::string text = BuildDataText(picture, DataOptions{});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BuildDataTextHeight)->ArgsProduct({{4096}, {8, 16, 32}})->Unit(benchmark::kMicrosecond);

void BM_ParseDataText(benchmark::State &state)
{
    const std::string text = BuildDataText(PatternPicture(static_cast<int>(state.range(0))), DataOptions{});
    for (auto _ : state) {
        DataParseResult result = ParseDataText(text, {});
        benchmark::DoNotOptimize(result.frames.size());
    }
}
BENCHMARK(BM_ParseDataText)->Arg(1000)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The text of a picture so many columns wide and rows high read back.
void BM_ParseDataTextHeight(benchmark::State &state)
{
    const std::string text = BuildDataText(
        PatternPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), DataOptions{});
    for (auto _ : state) {
        DataParseResult result = ParseDataText(text, {});
        benchmark::DoNotOptimize(result.frames.size());
    }
}
BENCHMARK(BM_ParseDataTextHeight)->ArgsProduct({{4096}, {8, 16, 32}})->Unit(benchmark::kMicrosecond);

// Each format at 1000 columns, by the name the command line gives it.
void BM_BuildFormat(benchmark::State &state, TextFormat format)
{
    const Frames frames = {Frame{PatternPicture(static_cast<int>(state.range(0))), Frame::DefaultDuration}};
    OutputFormat output;
    output.format = format;
    for (auto _ : state) {
        std::string text = BuildFramesText(frames, DataOptions{}, output);
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_ParseFormat(benchmark::State &state, TextFormat format)
{
    OutputFormat output;
    output.format = format;
    const std::string text =
        BuildFramesText({Frame{PatternPicture(static_cast<int>(state.range(0))), Frame::DefaultDuration}},
                        DataOptions{}, output);
    for (auto _ : state) {
        DataParseResult result = ParseDataText(text, {});
        benchmark::DoNotOptimize(result.frames.size());
    }
}

const bool FormatBenchmarksRegistered = [] {
    for (const TextFormatInfo &info : AllTextFormats()) {
        const std::string name = info.commandName;
        benchmark::RegisterBenchmark(("BM_BuildFormat/" + name).c_str(), BM_BuildFormat, info.format)
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ParseFormat/" + name).c_str(), BM_ParseFormat, info.format)
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

void BM_Shift(benchmark::State &state)
{
    TBitImage picture = PatternPicture(static_cast<int>(state.range(0)));
    int direction = 1;
    for (auto _ : state) {
        picture.Shift(direction, -direction);
        direction = -direction;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Shift)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SetWidthGrowShrink(benchmark::State &state)
{
    TBitImage picture = PatternPicture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        picture.SetWidth(2);
        picture.SetWidth(static_cast<int>(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetWidthGrowShrink)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

// An animation of 64 frames of 1000 columns: read from its GIF, and turned into text.
Frames BannerFrames(int count)
{
    Frames frames(static_cast<std::size_t>(count));
    for (int frame = 0; frame < count; ++frame) {
        frames[static_cast<std::size_t>(frame)].picture = PatternPicture(1000);
        frames[static_cast<std::size_t>(frame)].picture.Shift(frame, 0);
    }
    return frames;
}

void BM_ReadGif(benchmark::State &state)
{
    const std::string gif = GifBytes(BannerFrames(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        GifReadResult read = ReadGif(reinterpret_cast<const std::uint8_t *>(gif.data()), gif.size());
        benchmark::DoNotOptimize(read.frames.size());
    }
}
BENCHMARK(BM_ReadGif)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_BuildFramesText(benchmark::State &state)
{
    const Frames frames = BannerFrames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = BuildFramesText(frames, DataOptions{});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BuildFramesText)->Arg(64)->Unit(benchmark::kMillisecond);

// The recovery file of that many frames of 1000 columns, as the program keeps it after a change:
// written whole beside the old one, synced and renamed over it.
void BM_WriteRecovery(benchmark::State &state)
{
    RecoveryRecord record;
    record.frames = BannerFrames(static_cast<int>(state.range(0)));
    record.filePath = "/home/nutzer/laufschrift.gif";
    record.changedAtMs = 1765843200000;
    std::string folder = (std::filesystem::temp_directory_path() / "zarnit-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/bench.wiederherstellung";
    for (auto _ : state) {
        const std::string error = WriteWholeFile(path, EncodeRecovery(record));
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteRecovery)->Arg(1)->Arg(256)->Unit(benchmark::kMillisecond);

// That many characters, umlauts among them, in Spleen 16x32 as the window's preview draws them on
// each key: the font is read once.
void BM_RenderPixelText(benchmark::State &state)
{
    PixelFontOpened opened = PixelFont::Open("/usr/share/fonts/X11/misc/spleen-16x32.pcf.gz");
    if (!opened.font) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::u32string sentence = U"Grüße aus Köln, Übermaß an Öl und Äpfeln. ";
    std::u32string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += sentence[text.size() % sentence.size()];
    for (auto _ : state) {
        PixelText drawn = opened.font->Render(text, {});
        benchmark::DoNotOptimize(drawn.width);
    }
}
BENCHMARK(BM_RenderPixelText)->Arg(100)->Unit(benchmark::kMicrosecond);

void AppendBigEndian(std::vector<std::uint8_t> &bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t> &png, const char *type, const std::vector<std::uint8_t> &data)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(
        png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// An all-black Adam7-interlaced PNG, grey of one bit a pixel or RGBA of 16 bits a channel: every
// byte of its rows is 0, deflated as the rows come, so that not even the largest is held whole.
// Deflated hardest, as a hostile file is: its copies of one byte back inflate slowest.
std::vector<std::uint8_t> BlackInterlacedPng(std::uint32_t width, std::uint32_t height, bool colour)
{
    const std::size_t bitsPerPixel = colour ? 64 : 1;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<std::uint8_t> idat;
    std::uint8_t out[1 << 16];
    const auto deflateAll = [&](std::vector<std::uint8_t> &in, int flush) {
        stream.next_in = in.data();
        stream.avail_in = static_cast<uInt>(in.size());
        do {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            idat.insert(idat.end(), out, out + (sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    constexpr std::uint32_t Adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto &[x, y, dx, dy] : Adam7) {
        if (x >= width || y >= height)
            continue;
        std::vector<std::uint8_t> row(1 + ((width - x + dx - 1) / dx * bitsPerPixel + 7) / 8, 0);
        for (std::uint32_t r = 0; r < (height - y + dy - 1) / dy; ++r)
            deflateAll(row, Z_NO_FLUSH);
    }
    std::vector<std::uint8_t> none;
    deflateAll(none, Z_FINISH);
    deflateEnd(&stream);
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {static_cast<std::uint8_t>(colour ? 16 : 1),
                                 static_cast<std::uint8_t>(colour ? 6 : 0), 0, 0, 1});
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", idat);
    AppendChunk(png, "IEND", {});
    return png;
}

// The command line's PNG reader on interlaced PNGs, which it decodes whole: at the bound of 2^25
// pixels (8192 columns wide, and as wide as it reads), the longest it may take, and one row past
// it, refused from the header. Arguments: width, height, and 0 for one bit a pixel or 1 for 16-bit
// RGBA.
void BM_ReadInterlacedPng(benchmark::State &state)
{
    const std::vector<std::uint8_t> png =
        BlackInterlacedPng(static_cast<std::uint32_t>(state.range(0)),
                           static_cast<std::uint32_t>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        ImageReadResult read = ReadImage(png, TBitImage::MaxHeight);
        benchmark::DoNotOptimize(read.error.size());
    }
}
BENCHMARK(BM_ReadInterlacedPng)
    ->Args({8192, 4096, 0})
    ->Args({8192, 4096, 1})
    ->Args({65536, 512, 0})
    ->Args({65536, 512, 1})
    ->Args({8192, 4097, 0})
    ->Args({65536, 8000, 0})
    ->Unit(benchmark::kMillisecond);

// The display program for the widest picture at full height, the C text of its 16 KiB within
// (goal: at most 5 ms).
void BM_DisplaySketchOfWidestPicture(benchmark::State &state)
{
    TBitImage picture;
    picture.SetWidth(TBitImage::MaxWidth);
    for (int x = 0; x < picture.Width(); ++x)
        picture.SetWord(x, static_cast<std::uint32_t>(x) * 2654435761u);
    const Frames frames{Frame{picture, Frame::DefaultDuration}};
    SignChoices choices;
    choices.count = 32;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildDisplaySketch(frames, DataOptions{}, choices));
}
BENCHMARK(BM_DisplaySketchOfWidestPicture)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
