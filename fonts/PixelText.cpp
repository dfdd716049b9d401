// What the picture takes of a drawn text, and what is said about the characters drawn without a
// glyph of their own.
#include "fonts/PixelText.h"

#include "fonts/Utf8.h"

#include <algorithm>

TBitImage PictureOfText(const PixelText &text)
{
    TBitImage picture;
    picture.SetWidth(PictureWidthFor(text.width));
    const int drawn = std::min(picture.Width(), text.cells.Width());
    for (int x = 0; x < drawn; ++x)
        picture.SetColumn(x, text.cells.Column(x));
    return picture;
}

std::string MissingCharactersNotice(const std::vector<char32_t> &missing)
{
    if (missing.empty())
        return {};
    std::string notice = "Nicht in der Schrift: ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        notice += i == 0 ? "„" : ", „";
        AppendUtf8(notice, missing[i]);
        notice += "“";
    }
    return notice;
}
