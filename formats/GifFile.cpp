// GIF frames read and written line by line through giflib's low-level calls, so that a large frame
// never has to be held whole.
#include "formats/GifFile.h"

#include "image/ColourRule.h"
#include "model/VectorClones.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct MemoryInput {
    const std::uint8_t *bytes;
    std::size_t size;
    std::size_t at = 0;
};

int ReadFromMemory(GifFileType *gif, GifByteType *into, int wanted)
{
    auto *input = static_cast<MemoryInput *>(gif->UserData);
    const std::size_t count = std::min(static_cast<std::size_t>(wanted), input->size - input->at);
    std::memcpy(into, input->bytes + input->at, count);
    input->at += count;
    return static_cast<int>(count);
}

int WriteToString(GifFileType *gif, const GifByteType *from, int count)
{
    static_cast<std::string *>(gif->UserData)
        ->append(reinterpret_cast<const char *>(from), static_cast<std::size_t>(count));
    return count;
}

struct DecoderClose {
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
struct EncoderClose {
    void operator()(GifFileType *gif) const { EGifCloseFile(gif, nullptr); }
};

std::string GifError(int code)
{
    switch (code) {
    case D_GIF_ERR_NOT_GIF_FILE:
        return "kein GIF-Bild";
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
        return "GIF unvollständig: die Datei endet zu früh";
    case D_GIF_ERR_NO_COLOR_MAP:
        return "GIF beschädigt: ein Bild hat keine Farbtabelle";
    default:
        const char *reason = GifErrorString(code);
        return std::string("GIF beschädigt (giflib: ") + (reason ? reason : std::to_string(code)) + ")";
    }
}

// The rows of an image in the order its lines are stored: interlaced images in four passes.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

// What a palette index that leaves the canvas as it is (the transparent one, one past the palette)
// stands for.
constexpr std::uint32_t LeftAsIs = 0xFFFFFFFF;

// Draws a line of palette indices as their colour values. Without a branch, so that a processor with
// AVX2 takes eight pixels at a time.
VECTOR_CLONES void DrawLine(std::uint32_t *__restrict to, const GifPixelType *__restrict from, int count,
                            const std::uint32_t *__restrict palette)
{
    for (int x = 0; x < count; ++x) {
        const std::uint32_t value = palette[from[x]];
        to[x] = value == LeftAsIs ? to[x] : value;
    }
}

// The part of the GIF's screen that becomes cells, as colour values, and how the frames are drawn
// onto it. Nothing drawn yet is transparent, which counts as white.
class Canvas {
public:
    Canvas(int columns, int rows)
        : columns_(columns), rows_(rows),
          values_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), WhiteValue)
    {
    }

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    std::uint32_t *Row(int y)
    {
        return values_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_);
    }
    void ClearRect(int left, int top, int width, int height)
    {
        // The rectangle may lie partly or wholly outside the kept part of the screen.
        const int from = std::clamp(left, 0, columns_);
        const int to = std::clamp(left + width, from, columns_);
        for (int y = std::max(0, top); y < std::min(rows_, top + height); ++y)
            std::fill(Row(y) + from, Row(y) + to, WhiteValue);
    }
    ColourValues Values() const
    {
        return {values_.data(), columns_, rows_, static_cast<std::size_t>(columns_)};
    }
    const std::vector<std::uint32_t> &Snapshot() const { return values_; }
    void Restore(const std::vector<std::uint32_t> &values) { values_ = values; }

private:
    int columns_;
    int rows_;
    std::vector<std::uint32_t> values_;
};

} // namespace

int DurationOfDelay(int milliseconds)
{
    if (milliseconds <= 0)
        return Frame::DefaultDuration;
    return Frame::ClampedDuration(milliseconds);
}

bool IsGif(const std::uint8_t *bytes, std::size_t size)
{
    return size >= 6 && (std::memcmp(bytes, GIF87_STAMP, 6) == 0 || std::memcmp(bytes, GIF89_STAMP, 6) == 0);
}

GifReadResult DecodeGif(const std::uint8_t *bytes, std::size_t size, GifArea area,
                        const std::function<void(const ColourValues &screen, int duration)> &drawn, int rows,
                        const GifProgress &progress)
{
    GifReadResult result;
    if (!IsGif(bytes, size)) {
        result.error = GifError(D_GIF_ERR_NOT_GIF_FILE);
        return result;
    }
    MemoryInput input{bytes, size};
    int error = 0;
    std::unique_ptr<GifFileType, DecoderClose> gif(DGifOpen(&input, ReadFromMemory, &error));
    if (!gif) {
        result.error = GifError(error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    if (result.width < 1 || result.height < 1) {
        result.error = "Das Bild hat keine Pixel";
        return result;
    }
    const auto fail = [&result](const std::string &reason) {
        result.error = reason;
        return result;
    };
    if (area == GifArea::WholeScreen &&
        static_cast<long long>(result.width) * result.height > MostGifScreenPixels)
        return fail("GIF zu groß: sein Bild hat mehr als " + std::to_string(MostGifScreenPixels) + " Pixel");
    Canvas canvas = area == GifArea::WholeScreen
                        ? Canvas(result.width, result.height)
                        : Canvas(std::min(result.width, TBitImage::MaxWidth), std::min(result.height, rows));
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    long long pixelsDecoded = 0;
    long long screensDrawn = 0;
    int frames = 0;
    std::vector<GifPixelType> line;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return fail(GifError(gif->Error));
        if (record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *extension = nullptr;
            if (DGifGetExtension(gif.get(), &code, &extension) == GIF_ERROR)
                return fail(GifError(gif->Error));
            if (code == GRAPHICS_EXT_FUNC_CODE && extension != nullptr &&
                DGifExtensionToGCB(extension[0], extension + 1, &control) == GIF_ERROR)
                return fail(GifError(D_GIF_ERR_IMAGE_DEFECT));
            while (extension != nullptr)
                if (DGifGetExtensionNext(gif.get(), &extension) == GIF_ERROR)
                    return fail(GifError(gif->Error));
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        // Frames beyond the last one taken are not read at all.
        if (frames == MostFrames) {
            result.moreFrames = true;
            break;
        }
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return fail(GifError(gif->Error));
        const GifImageDesc image = gif->Image;
        const ColorMapObject *colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
        if (colours == nullptr)
            return fail(GifError(D_GIF_ERR_NO_COLOR_MAP));
        pixelsDecoded += static_cast<long long>(image.Width) * image.Height;
        if (pixelsDecoded > MostGifPixels)
            return fail("GIF zu groß: seine Bilder haben zusammen mehr als " + std::to_string(MostGifPixels) +
                        " Pixel");
        // Kept whole, every frame costs its whole screen however small the frame itself is.
        screensDrawn += static_cast<long long>(canvas.Columns()) * canvas.Rows();
        if (area == GifArea::WholeScreen && screensDrawn > MostGifPixels)
            return fail("GIF zu groß: seine Bilder in voller Größe haben zusammen mehr als " +
                        std::to_string(MostGifPixels) + " Pixel");
        const std::vector<std::uint32_t> before =
            control.DisposalMode == DISPOSE_PREVIOUS ? canvas.Snapshot() : std::vector<std::uint32_t>();
        // The palette's colours as values, once for the frame; the transparent index and any beyond
        // the palette leave the canvas as it is.
        std::uint32_t palette[256];
        for (int index = 0; index < 256; ++index)
            palette[index] = index < colours->ColorCount && index != control.TransparentColor
                                 ? ColourValueOf(colours->Colors[index].Red, colours->Colors[index].Green,
                                                 colours->Colors[index].Blue)
                                 : LeftAsIs;
        line.resize(static_cast<std::size_t>(std::max(1, image.Width)));
        // Of each line only the columns within the kept part of the screen are drawn.
        const int fromX = std::max(0, -image.Left);
        const int toX = std::min(image.Width, canvas.Columns() - image.Left);
        for (int row : RowOrder(image.Height, image.Interlace)) {
            if (DGifGetLine(gif.get(), line.data(), image.Width) == GIF_ERROR)
                return fail(GifError(gif->Error));
            const int y = image.Top + row;
            if (y < 0 || y >= canvas.Rows() || fromX >= toX)
                continue;
            DrawLine(canvas.Row(y) + image.Left + fromX, line.data() + fromX, toX - fromX, palette);
        }
        drawn(canvas.Values(), DurationOfDelay(control.DelayTime * 10));
        ++frames;
        if (progress && !progress(static_cast<double>(input.at) / static_cast<double>(size)))
            return fail(GifReadingStopped);
        // What the frame leaves for the next one.
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            canvas.ClearRect(image.Left, image.Top, image.Width, image.Height);
        else if (control.DisposalMode == DISPOSE_PREVIOUS)
            canvas.Restore(before);
        control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    }
    if (frames == 0)
        return fail("Das GIF enthält kein Bild");
    return result;
}

GifReadResult ReadGif(const std::uint8_t *bytes, std::size_t size,
                      const std::function<void(PackedFrame &&)> &takeFrame, int rows,
                      const GifProgress &progress)
{
    std::vector<PackedFrame> frames;
    std::vector<std::uint32_t> lightest; // each frame's largest colour value
    ColourSurvey survey;                 // of every frame
    PackedColumns allCells;              // every cell of the kept part of the screen set
    GifReadResult result = DecodeGif(
        bytes, size, GifArea::Cells,
        [&](const ColourValues &screen, int duration) {
            // Drawn against the frame's own lightest colour for now; the background of the whole
            // animation is known once every frame is read.
            const ColourSurvey drawn = SurveyOf(screen, screen.width);
            const int width = PictureWidthFor(screen.width);
            frames.push_back({PackedCellsAgainst(screen, width, drawn.highest), duration});
            if (allCells.Count() == 0)
                allCells = PackedCellsAgainst(screen, width, NoBackground);
            lightest.push_back(drawn.highest);
            survey.Include(drawn);
        },
        rows, progress);
    if (!result.error.empty())
        return result;
    // One background for every frame. A frame whose lightest colour is another has no pixel of
    // the background (it is lighter than all of them, or there is none) and is drawn whole, as a
    // flash frame all in black is; the others were drawn against it already.
    const std::uint32_t background = BackgroundOf(survey);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (lightest[i] != background)
            frames[i].columns = allCells;
        takeFrame(std::move(frames[i]));
    }
    result.onlyBlackAndWhite = survey.onlyBlackAndWhite;
    return result;
}

GifReadResult ReadGif(const std::uint8_t *bytes, std::size_t size, const GifProgress &progress)
{
    Frames frames;
    GifReadResult result = ReadGif(
        bytes, size, [&frames](PackedFrame &&packed) { frames.push_back(packed.Unpacked()); },
        TBitImage::MaxHeight, progress);
    if (result.error.empty())
        result.frames = std::move(frames);
    return result;
}

std::string GifBytes(const Frames &frames)
{
    std::string bytes;
    int error = 0;
    std::unique_ptr<GifFileType, EncoderClose> gif(EGifOpen(&bytes, WriteToString, &error));
    if (!gif)
        return {};
    const int width = frames.front().picture.Width();
    const int height = frames.front().picture.Height();
    const GifColorType blackAndWhite[] = {{255, 255, 255}, {0, 0, 0}};
    std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> colours(GifMakeMapObject(2, blackAndWhite),
                                                                         &GifFreeMapObject);
    EGifSetGifVersion(gif.get(), true);
    if (!colours || EGifPutScreenDesc(gif.get(), width, height, 1, 0, colours.get()) == GIF_ERROR)
        return {};
    // The Netscape extension: loop for ever.
    const GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
        return {};
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (const Frame &frame : frames) {
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, (frame.duration + 5) / 10, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
                GIF_ERROR ||
            EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
            return {};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                line[static_cast<std::size_t>(x)] = frame.picture.GetPixel(x, y);
            if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR)
                return {};
        }
    }
    // Closing writes the trailer; only then are the bytes complete.
    GifFileType *closing = gif.release();
    if (EGifCloseFile(closing, &error) == GIF_ERROR)
        return {};
    return bytes;
}
