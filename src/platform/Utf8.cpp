/*
 * Decodes UTF-8 one code point at a time, checking length, continuation bytes and range; the
 * whole-string versions repeat that until the text ends.
 */
#include "platform/Utf8.h"

namespace orvik {

char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) {
    ++offset;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  // The least value that needs this length: C0 80 decodes to 0, below 0x80, and is rejected as
  // overlong.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    ++offset;
    return kReplacementCharacter;
  }
  if (offset + length > text.size()) {
    // Moves one byte only, so a valid character right after the bad byte is still found.
    ++offset;
    return kReplacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[offset + i]);
    if ((next & 0xC0) != 0x80) {
      ++offset;
      return kReplacementCharacter;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++offset;
    return kReplacementCharacter;
  }
  offset += length;
  return value;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  std::size_t offset = 0;
  while (offset < text.size()) out.push_back(NextCodePoint(text, offset));
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  DecodeUtf8(text, out);
  return out;
}

}  // namespace orvik
