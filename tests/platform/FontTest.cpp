/*
 * Checks glyph baking, text measuring and line layout against the bundled DejaVu Sans font.
 * Prepare bakes missing glyphs into a growing atlas, and measuring and layout then use the metrics
 * of those glyphs, or of the missing box where nothing is baked. Text is UTF-8, written as byte
 * escapes or built by hand where it leaves ASCII. Further tests compare a font loaded for sizes
 * alone with a painted one, and feed the loader input it has to refuse.
 */
#include <gtest/gtest.h>

#include "platform/Font.h"
#include "support/TestSupport.h"

namespace orvik {
namespace {

constexpr float kPixelHeight = 32.0f;

class FontTest : public testing::Test {
 protected:
  // Loading happens here rather than in a constructor because a fatal assertion in SetUp keeps the
  // test body from running, so the tests may use font without a null check. Each test gets its own
  // Font, since Prepare changes the atlas.
  void SetUp() override {
    font = Font::Load(test::SourceDir() / "resources/Fonts/DejaVuSans.ttf", kPixelHeight);
    ASSERT_NE(font, nullptr);
  }
  std::unique_ptr<Font> font;
};

TEST_F(FontTest, WiderTextMeasuresWider) {
  EXPECT_GT(font->MeasureLine("Hello, world"), font->MeasureLine("Hello"));
  EXPECT_GT(font->MeasureLine("WWW"), font->MeasureLine("iii")) << "glyphs have their own widths";
  // Leaving out the size measures at the baked height of 32, hence the factor of two for 64.
  EXPECT_FLOAT_EQ(font->MeasureLine("Hello", 64.0f), 2.0f * font->MeasureLine("Hello"))
      << "twice the size, twice the width";
  EXPECT_FLOAT_EQ(font->MeasureLine("Hello   "), font->MeasureLine("Hello"))
      << "trailing spaces take no width";
  EXPECT_FLOAT_EQ(font->MeasureLine("Hi\nHello"), font->MeasureLine("Hello")) << "the widest line counts";
  EXPECT_EQ(font->MeasureLine(""), 0.0f);
}

TEST_F(FontTest, KerningPullsPairsTogether) {
  // The sum of both advances is the width without kerning, which the measured pair has to stay
  // below.
  const float apart = font->Glyph(U'A').advance + font->Glyph(U'V').advance;
  EXPECT_LT(font->Kerning(font->Glyph(U'A'), font->Glyph(U'V')), 0.0f);
  EXPECT_LT(font->MeasureLine("AV"), apart);
}

TEST_F(FontTest, MeasuresMultiByteTextByItsCodePoints) {
  // "é" is two bytes but one glyph; measuring it as two Latin-1 bytes would give two widths.
  EXPECT_FLOAT_EQ(font->MeasureLine("\xC3\xA9"), font->Glyph(0xE9).advance);
  EXPECT_TRUE(font->IsBaked(0xE9)) << "Latin-1 is baked up front";
  EXPECT_FALSE(font->IsBaked(0x416));
}

TEST_F(FontTest, FullWidthPunctuationTheFontLacksDrawsAsItsAsciiForm) {
  // "：" (U+FF1A) and "！" (U+FF01) are in the game's texts; the bundled font has neither.
  ASSERT_TRUE(font->Prepare("\xEF\xBC\x9A\xEF\xBC\x81"));
  // The substitute is recorded under the full-width code point itself. The two forms lie 0xFEE0
  // apart: 0xFF1A becomes 0x3A, the colon, and 0xFF01 becomes 0x21, the exclamation mark.
  EXPECT_TRUE(font->IsBaked(0xFF1A));
  // The literal is split before the 3 because a hex escape takes all hex digits that follow, and
  // "\x9A3" would be read as one character.
  EXPECT_FLOAT_EQ(font->MeasureLine("Level\xEF\xBC\x9A" "3"), font->MeasureLine("Level:3"));
  EXPECT_FLOAT_EQ(font->Glyph(0xFF01).advance, font->Glyph(U'!').advance);
}

TEST_F(FontTest, PrepareBakesNewGlyphsOnceAndGrowsTheAtlas) {
  const int version = font->AtlasVersion();
  const float wideBefore = font->MeasureLine("\xD0\x96");  // Cyrillic Zhe, not baked yet
  ASSERT_TRUE(font->Prepare("\xD0\x96"));
  EXPECT_GT(font->AtlasVersion(), version);
  EXPECT_TRUE(font->IsBaked(0x416));
  EXPECT_NE(font->MeasureLine("\xD0\x96"), wideBefore) << "before baking it measured as the missing box";
  // The Cyrillic letter was baked just above and the rest is Latin-1, so there is nothing to add
  // and the result is false.
  EXPECT_FALSE(font->Prepare("\xD0\x96 abc")) << "nothing new to bake";

  // Enough new glyphs to outgrow the first atlas: every glyph keeps its uvs in step.
  std::string many;
  // Encodes each code point as two UTF-8 bytes, the upper bits in the first and the low six in the
  // second. For 0x416 that gives 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96. The last one added is
  // 0x4FE, which is checked below.
  for (char32_t c = 0x400; c < 0x4FF; ++c) {
    many += static_cast<char>(0xC0 | (c >> 6));
    many += static_cast<char>(0x80 | (c & 0x3F));
  }
  const int heightBefore = font->Atlas().height;
  font->Prepare(many);
  ASSERT_GT(font->Atlas().height, heightBefore);
  const TextureData& atlas = font->Atlas();
  EXPECT_EQ(atlas.rgba.size(), static_cast<std::size_t>(atlas.width) * atlas.height * 4);
  for (const char32_t c : {U'A', char32_t(0x416), char32_t(0x4FE)}) {
    const FontGlyph& glyph = font->Glyph(c);
    // Growing the atlas changes what a uv means: a row at 64 is 0.5 of a height of 128 but 0.25 of
    // 256. Glyphs baked before the growth, like the A, therefore need their uvs worked out again.
    EXPECT_FLOAT_EQ(glyph.uvBottomRight.y * static_cast<float>(atlas.height),
                    static_cast<float>(glyph.atlasMax.y));
    // Some coverage is inside the glyph's cell of the atlas.
    int covered = 0;
    // Each pixel takes four bytes, and the offset of 3 picks its alpha. The cell's maximum is
    // exclusive on both axes.
    for (int y = glyph.atlasMin.y; y < glyph.atlasMax.y; ++y)
      for (int x = glyph.atlasMin.x; x < glyph.atlasMax.x; ++x)
        covered += atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 0) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST_F(FontTest, CodePointsTheFontLacksShowTheMissingGlyph) {
  EXPECT_FALSE(font->Prepare("\xE4\xB8\xAD"));  // a CJK character DejaVu Sans does not have
  EXPECT_FALSE(font->IsBaked(0x4E2D));
  // Index 0 is the glyph a TrueType font reserves for characters it does not have.
  EXPECT_EQ(font->Glyph(0x4E2D).glyphIndex, 0);
  EXPECT_TRUE(font->Glyph(0x4E2D).HasPixels()) << "the box shows, so missing text is noticed";
}

TEST_F(FontTest, LayoutPlacesGlyphsDownFromTheTopLeft) {
  TextLayout layout;
  font->Layout("Hi there", {.size = 16.0f}, layout);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.glyphs.size(), 7u) << "the space places no glyph";
  EXPECT_FLOAT_EQ(layout.lines[0].width, font->MeasureLine("Hi there", 16.0f));
  EXPECT_NEAR(layout.size.y, 16.0f, 1e-3f) << "one line is as tall as the size";
  // Y points up and the block's top lies at 0, so a line of size 16 reaches down to about -16. The
  // half unit on either side leaves room for glyph edges that overshoot.
  for (const PlacedGlyph& glyph : layout.glyphs) {
    EXPECT_LE(glyph.max.y, 0.5f) << "below the block's top";
    EXPECT_GE(glyph.min.y, -16.5f);
    EXPECT_LT(glyph.min.x, glyph.max.x);
  }
  EXPECT_LT(layout.glyphs[0].max.x, layout.glyphs[1].max.x) << "left to right";
}

TEST_F(FontTest, LayoutWrapsAtSpacesAndBreaksWordsLongerThanALine) {
  TextLayout layout;
  const float size = 20.0f;
  const float oneTwo = font->MeasureLine("one two", size);
  // The limit is one unit wider than "one two" so that rounding cannot push "two" down. The lines
  // become "one two", "three" and "four" with 6, 5 and 4 glyphs, the last one split off by the
  // newline.
  font->Layout("one two three\nfour", {.size = size, .maxWidth = oneTwo + 1.0f}, layout);
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_FLOAT_EQ(layout.lines[0].width, oneTwo);
  EXPECT_EQ(layout.lines[0].glyphCount, 6u);
  EXPECT_EQ(layout.lines[1].glyphCount, 5u);
  EXPECT_EQ(layout.lines[2].glyphCount, 4u);
  // firstGlyph is an index into the glyph list that all lines share, so this is the "t" of
  // "three", after the six glyphs of the first line.
  const PlacedGlyph& t = layout.glyphs[layout.lines[1].firstGlyph];
  EXPECT_LT(t.min.x, 3.0f) << "a wrapped word starts at the left edge";
  EXPECT_LT(t.max.y, layout.glyphs[0].min.y) << "and a line lower";
  EXPECT_LT(layout.lines[1].baseline, layout.lines[0].baseline);
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, oneTwo + 1.0f);

  // Eleven letters with no space, in a width that fits about four, need at least three lines.
  // Requiring a glyph on each catches a break that makes no progress.
  font->Layout("unbreakable", {.size = size, .maxWidth = font->MeasureLine("unbr", size)}, layout);
  EXPECT_GE(layout.lines.size(), 3u);
  for (const TextLine& line : layout.lines) EXPECT_GT(line.glyphCount, 0u);
}

TEST_F(FontTest, AFontOfSizesAlonePlacesEveryGlyphAsAPaintedOne) {
  const auto sizes = Font::Load(test::SourceDir() / "resources/Fonts/DejaVuSans.ttf", kPixelHeight, Pixels::SizeOnly);
  ASSERT_NE(sizes, nullptr);
  // Latin-1 baked up front, then enough Cyrillic to grow the atlas twice, then a code point
  // the font lacks.
  std::string text = "Wavy AV \xC3\xA9\xC3\xBF";
  for (char32_t c = 0x400; c < 0x4FF; ++c) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  // A snowman, which has to come out as the missing box, with more text after it so that the
  // position following the box is compared too.
  text += "\xE2\x98\x83 end";
  EXPECT_EQ(sizes->Prepare(text), font->Prepare(text));
  EXPECT_EQ(sizes->AtlasVersion(), font->AtlasVersion());
  EXPECT_EQ(sizes->Atlas().width, font->Atlas().width);
  EXPECT_EQ(sizes->Atlas().height, font->Atlas().height);
  EXPECT_EQ(sizes->Atlas().pixels, Pixels::SizeOnly);
  EXPECT_TRUE(sizes->Atlas().rgba.empty()) << "no glyph is rasterised for a renderer that reads none";

  TextLayout painted, alone;
  font->Layout(text, {.size = 20.0f, .maxWidth = 300.0f}, painted);
  sizes->Layout(text, {.size = 20.0f, .maxWidth = 300.0f}, alone);
  // Fatal on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(alone.glyphs.size(), painted.glyphs.size());
  for (std::size_t i = 0; i < painted.glyphs.size(); ++i) {
    // Exact comparison is intended: both fonts have to go through the same arithmetic, so even a
    // rounding difference counts as a change in placement.
    EXPECT_EQ(alone.glyphs[i].min, painted.glyphs[i].min) << i;
    EXPECT_EQ(alone.glyphs[i].max, painted.glyphs[i].max) << i;
    EXPECT_EQ(alone.glyphs[i].uvTopLeft, painted.glyphs[i].uvTopLeft) << i;
    EXPECT_EQ(alone.glyphs[i].uvBottomRight, painted.glyphs[i].uvBottomRight) << i;
  }
  ASSERT_EQ(alone.lines.size(), painted.lines.size());
  EXPECT_EQ(alone.size, painted.size);
}

TEST(Font, RefusesWhatIsNotAFont) {
  test::LogCapture log;
  // Twelve bytes are as long as the header of a TrueType file, so the content has to be rejected
  // and not just the length.
  EXPECT_EQ(Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, 32.0f, "junk"),
            nullptr);
  EXPECT_TRUE(log.Contains("junk is not a TrueType font"));
  EXPECT_EQ(Font::FromBytes({}, 32.0f, "empty"), nullptr);
  EXPECT_EQ(Font::Load(test::SourceDir() / "resources/Fonts/NoSuchFont.ttf", 32.0f), nullptr);
  EXPECT_TRUE(log.Contains("cannot be opened"));
  // The file is good here; the height of zero alone makes the load fail.
  EXPECT_EQ(Font::Load(test::SourceDir() / "resources/Fonts/DejaVuSans.ttf", 0.0f), nullptr);
}

}  // namespace
}  // namespace orvik
