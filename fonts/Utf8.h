// UTF-8, as the texts to draw arrive and as the characters a font lacks are named.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters of the bytes; nothing when they are no valid UTF-8 (a sequence cut short or too
// long, a stray continuation byte, a surrogate, beyond U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view bytes);
// The character's bytes added to the end of text.
void AppendUtf8(std::string &text, char32_t character);
