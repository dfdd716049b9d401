// Bitmap fonts through FreeType, which reads every format they come in; only the placement of the
// pixels in the picture's cells is done here.
#include "fonts/PixelFont.h"

#include "fonts/FontFinder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_BITMAP_H
#include FT_FONT_FORMATS_H

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Far beyond any bitmap font: the most that is read of a font file or inflated of it.
constexpr std::size_t MostFontBytes = std::size_t{64} << 20;

// A broken font may claim any number of pixels; this bound, far beyond any real font, keeps the
// arithmetic of the placement from overflowing.
constexpr long MostRows = 1 << 16;

std::string NotFound(const std::string &name) { return "Die Schrift „" + name + "“ wurde nicht gefunden."; }
std::string Unreadable(const std::string &name) { return "„" + name + "“ ist keine lesbare Schrift."; }

// The bytes of a regular file of at most MostFontBytes; nothing for any other.
std::optional<std::vector<unsigned char>> ReadFontFile(const std::string &path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path, error) || size > MostFontBytes)
        return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file && file.gcount() == static_cast<std::streamsize>(bytes.size())
               ? std::optional(std::move(bytes))
               : std::nullopt;
}

// Gzip-compressed bytes (PCF fonts are installed so) inflated whole, others as they are. FreeType
// would read a compressed font through a stream that starts again from the top for every step back,
// which costs each glyph as much as the file.
std::optional<std::vector<unsigned char>> Inflated(std::vector<unsigned char> bytes)
{
    if (bytes.size() < 2 || bytes[0] != 0x1F || bytes[1] != 0x8B)
        return bytes;
    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK) // + 16: with the gzip header
        return std::nullopt;
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), MostFontBytes));
    std::vector<unsigned char> inflated;
    int status = Z_OK;
    while (status == Z_OK && inflated.size() <= MostFontBytes) {
        const std::size_t had = inflated.size();
        inflated.resize(had + (1 << 16));
        stream.next_out = inflated.data() + had;
        stream.avail_out = 1 << 16;
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.resize(inflated.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? std::optional(std::move(inflated)) : std::nullopt;
}

// FreeType's 26.6 fixed point to whole pixels.
int Pixels(FT_Pos value)
{
    return static_cast<int>(std::clamp<FT_Pos>((value + 32) >> 6, -MostRows, MostRows));
}

int StrikePixels(FT_Face face, int strike)
{
    const FT_Bitmap_Size &size = face->available_sizes[strike];
    return size.y_ppem != 0 ? Pixels(size.y_ppem) : size.height;
}

int NearestStrike(FT_Face face, int pixelSize)
{
    int nearest = 0;
    for (int strike = 1; strike < face->num_fixed_sizes; ++strike)
        if (std::abs(StrikePixels(face, strike) - pixelSize) <
            std::abs(StrikePixels(face, nearest) - pixelSize))
            nearest = strike;
    return nearest;
}

// The glyph drawn for a character the font lacks. BDF and PCF fonts may name one (DEFAULT_CHAR).
// Without that property, FreeType's glyph 0 is an OpenType font's .notdef glyph, or a PCF font's
// default character, which the file keeps in its table of characters rather than as a property; a
// PCF font that names no valid one gets its first glyph there, and FreeType does not tell the two
// apart. A BDF font's glyph 0 is merely its first.
std::optional<FT_UInt> DefaultGlyph(FT_Face face)
{
    BDF_PropertyRec property;
    if (FT_Get_BDF_Property(face, "DEFAULT_CHAR", &property) == 0 &&
        (property.type == BDF_PROPERTY_TYPE_INTEGER || property.type == BDF_PROPERTY_TYPE_CARDINAL)) {
        const FT_ULong character = property.type == BDF_PROPERTY_TYPE_INTEGER
                                       ? static_cast<FT_ULong>(property.u.integer)
                                       : static_cast<FT_ULong>(property.u.cardinal);
        const FT_UInt glyph = FT_Get_Char_Index(face, character);
        return glyph != 0 ? std::optional<FT_UInt>(glyph) : std::nullopt;
    }
    const char *format = FT_Get_Font_Format(face);
    return format && std::strcmp(format, "BDF") == 0 ? std::nullopt : std::optional<FT_UInt>(0);
}

// Sets the cells of a square of size x size cells at (x, y), as far as it lies in the strip.
void SetSquare(TBitImage &cells, long long x, long long y, int size)
{
    const long long right = std::min<long long>(x + size, cells.Width());
    const long long bottom = std::min<long long>(y + size, TBitImage::MaxHeight);
    for (long long row = std::max(y, 0LL); row < bottom; ++row)
        for (long long column = std::max(x, 0LL); column < right; ++column)
            cells.SetPixel(static_cast<int>(column), static_cast<int>(row), 1);
}

} // namespace

struct PixelFont::Face {
    FT_Library library = nullptr;
    std::vector<unsigned char> bytes; // the font file's, which FreeType reads as it goes
    FT_Face face = nullptr;
    FT_Bitmap glyph{}; // the glyph drawn last, a byte a pixel
    std::optional<FT_UInt> defaultGlyph;
    std::string family;
    int pixelSize = 0;
    bool bold = false;
    int ascent = 0;
    int descent = 0;

    Face() { FT_Bitmap_Init(&glyph); }
    Face(const Face &) = delete;
    Face &operator=(const Face &) = delete;
    ~Face()
    {
        if (!library)
            return;
        FT_Bitmap_Done(library, &glyph);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    // Draws the glyph with the pen at column pen, on the line whose ascent line is the top of row
    // lineTop, and widens the text to its last inked column. Returns its advance in font pixels.
    long long Draw(FT_UInt index, long long pen, long long lineTop, int scale, PixelText &text)
    {
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return 0;
        const FT_GlyphSlot slot = face->glyph;
        const long long advance = Pixels(slot->advance.x);
        // Monochrome, grey or colour alike: a byte a pixel, set from half its greys on. A broken font
        // may give a glyph its size but no pixels.
        // A glyph larger than any picture could show is broken; it would only cost time and memory.
        constexpr unsigned LargestGlyph = 1024;
        if (!slot->bitmap.buffer || slot->bitmap.rows > LargestGlyph || slot->bitmap.width > LargestGlyph ||
            FT_Bitmap_Convert(library, &slot->bitmap, &glyph, 1) != 0)
            return advance;
        const long long left = pen + static_cast<long long>(slot->bitmap_left) * scale;
        const long long top = lineTop + (static_cast<long long>(ascent) - slot->bitmap_top) * scale;
        const int grays = glyph.num_grays;
        long long inkEnd = 0;
        for (unsigned row = 0; row < glyph.rows; ++row) {
            // A negative pitch keeps the rows bottom up.
            const unsigned char *pixels =
                glyph.buffer + (glyph.pitch >= 0 ? row : glyph.rows - 1 - row) * std::abs(glyph.pitch);
            const long long y = top + static_cast<long long>(row) * scale;
            for (unsigned column = 0; column < glyph.width; ++column) {
                const long long x = left + static_cast<long long>(column) * scale;
                if (pixels[column] * 2 < grays || x + scale <= 0)
                    continue;
                inkEnd = std::max(inkEnd, x + scale);
                SetSquare(text.cells, x, y, scale);
            }
        }
        text.width = std::max(text.width, inkEnd);
        return advance;
    }
};

PixelFont::PixelFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
PixelFont::PixelFont(PixelFont &&) noexcept = default;
PixelFont &PixelFont::operator=(PixelFont &&) noexcept = default;
PixelFont::~PixelFont() = default;

PixelFontOpened PixelFont::Open(const std::string &fileOrPattern)
{
    std::error_code unused;
    std::string file = fileOrPattern;
    int faceIndex = 0;
    int pixelSize = TBitImage::MaxHeight;
    // A folder or anything else that is no file may still be a pattern's name.
    if (!std::filesystem::is_regular_file(fileOrPattern, unused)) {
        const std::optional<FoundPixelFont> found =
            fileOrPattern.empty() ? std::nullopt : FindPixelFont(fileOrPattern);
        if (!found)
            return {std::nullopt, std::filesystem::exists(fileOrPattern, unused) ? Unreadable(fileOrPattern)
                                                                                 : NotFound(fileOrPattern)};
        file = found->file;
        faceIndex = found->faceIndex;
        pixelSize = found->pixelSize;
    }
    std::optional<std::vector<unsigned char>> bytes = ReadFontFile(file);
    if (!bytes)
        return {std::nullopt, Unreadable(fileOrPattern)};
    return Read(std::move(*bytes), faceIndex, pixelSize, fileOrPattern);
}

PixelFontOpened PixelFont::FromBytes(std::vector<unsigned char> bytes, const std::string &name)
{
    return Read(std::move(bytes), 0, TBitImage::MaxHeight, name);
}

PixelFontOpened PixelFont::Read(std::vector<unsigned char> bytes, int faceIndex, int pixelSize,
                                const std::string &name)
{
    auto face = std::make_unique<Face>();
    std::optional<std::vector<unsigned char>> inflated = Inflated(std::move(bytes));
    if (!inflated || FT_Init_FreeType(&face->library) != 0)
        return {std::nullopt, Unreadable(name)};
    face->bytes = std::move(*inflated);
    if (FT_New_Memory_Face(face->library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()),
                           faceIndex, &face->face) != 0)
        return {std::nullopt, Unreadable(name)};
    FT_Face ft = face->face;
    if (ft->num_fixed_sizes <= 0)
        return {std::nullopt, "„" + name + "“ ist keine Pixelschrift: sie hat nur Umrisse."};
    if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0)
        return {std::nullopt, "„" + name + "“ ordnet ihre Zeichen nicht nach Unicode."};
    const int strike = NearestStrike(ft, pixelSize);
    if (FT_Select_Size(ft, strike) != 0)
        return {std::nullopt, Unreadable(name)};
    face->defaultGlyph = DefaultGlyph(ft);
    face->family = ft->family_name ? ft->family_name : "";
    face->pixelSize = StrikePixels(ft, strike);
    face->bold = (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->ascent = std::max(0, Pixels(ft->size->metrics.ascender));
    face->descent = std::max(0, Pixels(-ft->size->metrics.descender));
    return {PixelFont(std::move(face)), {}};
}

const std::string &PixelFont::Family() const { return face_->family; }
int PixelFont::PixelSize() const { return face_->pixelSize; }
bool PixelFont::Bold() const { return face_->bold; }
int PixelFont::Ascent() const { return face_->ascent; }
int PixelFont::Descent() const { return face_->descent; }

PixelText PixelFont::Render(const std::u32string &text, const PixelTextOptions &options)
{
    Face &font = *face_;
    const int scale = std::clamp(options.scale, PixelTextOptions::MinScale, PixelTextOptions::MaxScale);
    const int spacing = std::clamp(options.spacing, 0, PixelTextOptions::MaxSpacing);
    PixelText result;
    // Nothing past the picture's last column is drawn; the text's width is counted whole.
    result.cells.SetWidth(TBitImage::MaxWidth);
    long long lineTop = options.offset;
    long long pen = 0;
    bool lineStarted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t character = text[at];
        // LF, CR LF and a lone CR each end a line, as the window's text box takes them.
        if (character == U'\n' || character == U'\r') {
            if (character == U'\r' && at + 1 < text.size() && text[at + 1] == U'\n')
                ++at;
            result.width = std::max(result.width, pen);
            pen = 0;
            lineStarted = false;
            lineTop += static_cast<long long>(font.ascent + font.descent) * scale;
            continue;
        }
        FT_UInt glyph = FT_Get_Char_Index(font.face, character);
        if (glyph == 0) {
            if (std::find(result.missing.begin(), result.missing.end(), character) == result.missing.end())
                result.missing.push_back(character);
            if (!font.defaultGlyph)
                continue;
            glyph = *font.defaultGlyph;
        }
        if (lineStarted)
            pen += spacing;
        lineStarted = true;
        pen += font.Draw(glyph, pen, lineTop, scale, result) * scale;
    }
    result.width = std::max(result.width, pen);
    result.cells.SetWidth(static_cast<int>(std::clamp<long long>(result.width, 1, TBitImage::MaxWidth)));
    return result;
}
