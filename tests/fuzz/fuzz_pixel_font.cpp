// Fuzz target: arbitrary bytes read as a font file, as both programs read one, and a short text
// drawn in it twice. It must never crash, and a font it reads must give no error, rows above and
// below the baseline, at most the picture's 1000 columns of the text's whole width, a picture by the
// width rule, and each character it lacks named once.
#include "fonts/PixelFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    PixelFontOpened opened = PixelFont::FromBytes({data, data + size}, "Eingabe");
    if (!opened.font) {
        if (opened.error.empty())
            std::abort();
        return 0;
    }
    PixelFont &font = *opened.font;
    if (!opened.error.empty() || font.Ascent() < 0 || font.Descent() < 0)
        std::abort();
    const std::u32string text = U"Grüße, W€\nj✓?";
    for (const PixelTextOptions &look : {PixelTextOptions{}, PixelTextOptions{4, 8, -32}}) {
        const PixelText drawn = font.Render(text, look);
        if (drawn.width < 0 ||
            drawn.cells.Width() != std::clamp<long long>(drawn.width, 1, TBitImage::MaxWidth) ||
            PictureOfText(drawn).Width() != PictureWidthFor(drawn.width))
            std::abort();
        for (std::size_t i = 0; i < drawn.missing.size(); ++i)
            if (text.find(drawn.missing[i]) == std::u32string::npos ||
                std::count(drawn.missing.begin(), drawn.missing.end(), drawn.missing[i]) != 1)
                std::abort();
    }
    return 0;
}
