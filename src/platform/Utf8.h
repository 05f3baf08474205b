#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvik {

// Text in the game is UTF-8 (tables, profile names, interface labels). A byte sequence that
// is not valid UTF-8 (stray continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, a sequence cut short) decodes as one U+FFFD per bad byte, so broken text shows
// as replacement marks instead of stopping the text.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at `offset`; `offset` moves past it. Call only with offset < size.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);

// Replaces the contents of `out` with the code points of `text`.
void DecodeUtf8(std::string_view text, std::u32string& out);
std::u32string DecodeUtf8(std::string_view text);

}  // namespace orvik
