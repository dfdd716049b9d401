// A bitmap font read through FreeType (BDF, PCF, .pcf.gz, OTB, or a bitmap size of an OTF or TTF),
// and a text drawn in it cell for cell: the font's own pixels, no smoothing.
#pragma once

#include "fonts/PixelText.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PixelFontOpened;

class PixelFont {
public:
    // A font file, or else a fontconfig pattern ("Spleen:pixelsize=32") for an installed bitmap font.
    // Of a file with several sizes, the size nearest the picture's 32 rows is taken.
    static PixelFontOpened Open(const std::string &fileOrPattern);
    // A font file's bytes, read as a file is; name is what a message calls the font.
    static PixelFontOpened FromBytes(std::vector<unsigned char> bytes, const std::string &name);

    PixelFont(PixelFont &&) noexcept;
    PixelFont &operator=(PixelFont &&) noexcept;
    ~PixelFont();

    const std::string &Family() const;
    int PixelSize() const;
    bool Bold() const;
    // Rows above and below the baseline, of the bitmap size taken.
    int Ascent() const;
    int Descent() const;

    // The text's cells. The first line's ascent line is the top of row options.offset; a font pixel
    // d rows above the baseline (0 resting on it, negative below) lands in row
    // offset + (ascent - 1 - d) x scale. The pen starts at column 0 and moves by each glyph's advance
    // and the spacing; cells left of column 0 are dropped. A line break (LF, CR LF or a lone CR)
    // starts the next line (ascent + descent) x scale rows lower. A character the font lacks is drawn
    // as its default glyph if it has one, else left out, and is named in the result.
    PixelText Render(const std::u32string &text, const PixelTextOptions &options);

private:
    struct Face;
    explicit PixelFont(std::unique_ptr<Face> face);
    // Reads the face from a font file's bytes, at the bitmap size nearest the pixel size.
    static PixelFontOpened Read(std::vector<unsigned char> bytes, int faceIndex, int pixelSize,
                                const std::string &name);

    std::unique_ptr<Face> face_;
};

struct PixelFontOpened {
    std::optional<PixelFont> font;
    std::string error; // German, one sentence; empty when the font was read
};
