// What the picture takes of a drawn text, and what is said about the characters drawn without a
// glyph of their own.
#include "fonts/PixelText.h"

#include "fonts/Utf8.h"

#include <algorithm>

namespace {

// The character as a notice shows it: a control character by its escape ("\t", "\x1B"), since raw
// it would move the terminal's cursor or vanish; any other as itself.
void AppendShown(std::string &text, char32_t character)
{
    const bool control = character < 0x20 || (character >= 0x7F && character <= 0x9F);
    if (!control) {
        AppendUtf8(text, character);
        return;
    }
    switch (character) {
    case U'\t':
        text += "\\t";
        return;
    case U'\n':
        text += "\\n";
        return;
    case U'\r':
        text += "\\r";
        return;
    default:
        text += "\\x";
        text += "0123456789ABCDEF"[character >> 4];
        text += "0123456789ABCDEF"[character & 15];
    }
}

} // namespace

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
        AppendShown(notice, missing[i]);
        notice += "“";
    }
    return notice;
}
