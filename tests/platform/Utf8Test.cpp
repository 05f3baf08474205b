/*
 * Checks how UTF-8 bytes become code points, both for whole strings through DecodeUtf8 and one
 * step at a time through NextCodePoint, which moves a byte offset the caller keeps. Broken input
 * is expected to give one replacement mark per unusable byte, after which decoding resumes.
 */
#include <gtest/gtest.h>

#include "platform/Utf8.h"

namespace orvik {
namespace {

constexpr char32_t R = kReplacementCharacter;

TEST(Utf8, DecodesOneToFourByteSequences) {
  // A, e acute, the euro sign, a car (outside the basic plane).
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97"),
            (std::u32string{U'A', 0xE9, 0x20AC, 0x1F697}));
  EXPECT_EQ(DecodeUtf8("\xD0\x96\xD0\xB8"), (std::u32string{0x416, 0x438}));
  EXPECT_EQ(DecodeUtf8(""), std::u32string{});
}

TEST(Utf8, BrokenBytesBecomeReplacementMarksAndDecodingGoesOn) {
  struct Case {
    const char* what;
    std::string_view bytes;
    std::u32string expected;
  };
  // "\xE2\x82z" opens a three-byte sequence that z interrupts, so E2 and 82 give one R each and z
  // survives. The \xFF literal is split because b is a hex digit and would join the escape.
  const Case cases[] = {
      {"stray continuation byte", "a\x80z", {U'a', R, U'z'}},
      {"sequence cut short by the end", "a\xE2\x82", {U'a', R, R}},
      {"sequence cut short by a new character", "\xE2\x82z", {R, R, U'z'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"surrogate half", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"byte that never starts a sequence",
       "\xFF"
       "b",
       {R, U'b'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
  }
}

TEST(Utf8, NextCodePointMovesPastTheWholeSequence) {
  const std::string_view text = "\xE2\x82\xAC!";
  std::size_t offset = 0;
  EXPECT_EQ(NextCodePoint(text, offset), 0x20ACu);
  EXPECT_EQ(offset, 3u);
  EXPECT_EQ(NextCodePoint(text, offset), U'!');
  EXPECT_EQ(offset, 4u);
}

}  // namespace
}  // namespace orvik
