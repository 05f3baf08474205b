/*
 * Bakes TrueType glyphs with stb_truetype into an atlas of fixed width that grows in height, and
 * measures and lays out UTF-8 text from the baked metrics. Load hands its bytes to FromBytes, and
 * the constructor bakes the first set of glyphs. Prepare adds others later, while MeasureLine and
 * Layout just look glyphs up, so Prepare has to come first for text outside that set. When the
 * atlas grows, texture coordinates change, and layouts made earlier must be made again.
 */
#include "platform/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace orvik {
namespace {

constexpr int kAtlasWidth = 512;
constexpr int kFirstAtlasHeight = 64;
constexpr int kLargestAtlasHeight = 4096;
// Empty texels around each glyph, so that linear filtering never reads a neighbour.
constexpr int kGlyphPadding = 1;

bool IsSpace(char32_t codePoint) { return codePoint == U' ' || codePoint == 0xA0; }

}  // namespace

// info keeps a pointer into bytes, so the bytes must stay unchanged for as long as the face is
// used.
struct Font::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, float pixelHeight, Pixels pixels) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) {
    Log::Error("font ", file.string(), " cannot be opened");
    return nullptr;
  }
  // In one piece: a byte at a time through the stream was a tenth of a headless start-up.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    Log::Error("font ", file.string(), " cannot be read");
    return nullptr;
  }
  return FromBytes(std::move(bytes), pixelHeight, file.filename().string(), pixels);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, float pixelHeight, std::string name,
                                      Pixels pixels) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(pixelHeight >= 1.0f && pixelHeight <= 512.0f)) {
    Log::Error("font ", name, ": pixel height ", pixelHeight, " is out of range 1..512");
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  // stb_truetype trusts the tables it reads, so at least the offset table must be present.
  const int offset = face->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->bytes.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
    Log::Error("font ", name, " is not a TrueType font");
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(std::move(face), pixelHeight, std::move(name), pixels));
}

Font::Font(std::unique_ptr<Face> ownedFace, float height, std::string fontName, Pixels pixels)
    : face(std::move(ownedFace)), name(std::move(fontName)), pixelHeight(height) {
  // The scale makes ascent plus descent equal the pixel height: with 1900 and -500 font units and
  // a height of 24 it is 0.01, giving 19 above and 5 below the baseline. The font's descent is
  // negative, hence the sign turned below.
  fontScale = stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
  int ascentUnits = 0, descentUnits = 0, gapUnits = 0;
  stbtt_GetFontVMetrics(&face->info, &ascentUnits, &descentUnits, &gapUnits);
  ascent = static_cast<float>(ascentUnits) * fontScale;
  descent = -static_cast<float>(descentUnits) * fontScale;
  lineGap = static_cast<float>(gapUnits) * fontScale;

  atlas.width = kAtlasWidth;
  atlas.pixels = pixels;
  GrowAtlas(kFirstAtlasHeight);
  shelf = {kGlyphPadding, kGlyphPadding};

  // Glyph 0 is the font's missing-glyph box; every unknown code point borrows it.
  glyphs.emplace_back();
  Bake(0);
  for (char32_t c = 0x20; c < 0x7F; ++c) Bake(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) Bake(c);
  RefreshUvs();
  atlasVersion = 1;
}

Font::~Font() = default;

// Fills shelves from left to right and top to bottom. With x at 480, a glyph 40 wide would end at
// 521 with its padding, past 512, so a new shelf starts; below a shelf at y 1 whose tallest glyph
// has 30 rows, that is y 32.
bool Font::Reserve(glm::ivec2 size, glm::ivec2& position) {
  if (size.x + 2 * kGlyphPadding > kAtlasWidth) return false;
  if (shelf.x + size.x + kGlyphPadding > kAtlasWidth) {
    shelf = {kGlyphPadding, shelf.y + shelfHeight + kGlyphPadding};
    shelfHeight = 0;
  }
  const int bottom = shelf.y + size.y + kGlyphPadding;
  if (bottom > atlas.height) {
    int height = atlas.height;
    while (height < bottom) height *= 2;
    if (height > kLargestAtlasHeight) return false;
    GrowAtlas(height);
  }
  position = shelf;
  shelf.x += size.x + kGlyphPadding;
  shelfHeight = std::max(shelfHeight, size.y);
  return true;
}

void Font::GrowAtlas(int height) {
  atlas.height = height;
  if (atlas.pixels == Pixels::SizeOnly) return;
  // The atlas keeps its width, so growing it only appends rows.
  std::vector<std::uint8_t> grown(static_cast<std::size_t>(kAtlasWidth) * height * 4, 0);
  // White even where nothing is drawn, so that filtering at a glyph's edge does not mix in black.
  for (std::size_t i = 0; i < grown.size(); i += 4) grown[i] = grown[i + 1] = grown[i + 2] = 255;
  std::copy(atlas.rgba.begin(), atlas.rgba.end(), grown.begin());
  atlas.rgba = std::move(grown);
}

// Gives a code point its slot in glyphs. Failures are stored too, as slot 0, which makes Glyph
// fall back to the missing-glyph box and keeps Prepare from trying them again.
bool Font::Bake(char32_t codePoint) {
  // Index 0 means the font lacks the character, which leads to the fallbacks below: U+FF21 less
  // 0xFEE0 is 0x41, the letter A.
  int glyphIndex = codePoint == 0 ? 0 : stbtt_FindGlyphIndex(&face->info, static_cast<int>(codePoint));
  // The game's texts use full-width punctuation (U+FF01 to U+FF5E) and the list comma U+3001
  // that a Latin font may lack: those draw as their ASCII forms.
  if (glyphIndex == 0 && codePoint >= 0xFF01 && codePoint <= 0xFF5E)
    glyphIndex = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codePoint - 0xFEE0));
  if (glyphIndex == 0 && codePoint == 0x3001) glyphIndex = stbtt_FindGlyphIndex(&face->info, ',');
  if (codePoint != 0 && glyphIndex == 0) {
    byCodePoint.emplace(codePoint, 0);
    return false;
  }
  FontGlyph glyph;
  glyph.glyphIndex = glyphIndex;
  int advanceUnits = 0, bearingUnits = 0;
  stbtt_GetGlyphHMetrics(&face->info, glyphIndex, &advanceUnits, &bearingUnits);
  glyph.advance = static_cast<float>(advanceUnits) * fontScale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face->info, glyphIndex, fontScale, fontScale, &x0, &y0, &x1, &y1);
  const glm::ivec2 size(x1 - x0, y1 - y0);
  // A space has an empty box: it takes no room in the atlas but still gets a slot for its advance.
  if (size.x > 0 && size.y > 0) {
    glm::ivec2 position;
    if (!Reserve(size, position)) {
      Log::Warning("font ", name, ": the atlas is full; U+", std::hex, static_cast<std::uint32_t>(codePoint),
                   " shows as the missing glyph");
      byCodePoint.emplace(codePoint, 0);
      return false;
    }
    if (atlas.pixels == Pixels::Painted) Paint(glyphIndex, position, size);
    glyph.atlasMin = position;
    glyph.atlasMax = position + size;
    // stb_truetype's boxes run downwards from the baseline; the interface's y runs up.
    glyph.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
  }
  if (codePoint == 0) {
    glyphs[0] = glyph;
    return true;
  }
  // Taken before the push, the size is the new slot. It is at least 1, and IsBaked relies on that.
  byCodePoint.emplace(codePoint, static_cast<std::uint32_t>(glyphs.size()));
  glyphs.push_back(glyph);
  return true;
}

// Writes only alpha, byte 3 of a texel, as GrowAtlas has made the colour white. Needs a painted
// atlas, because one of sizes alone has no pixels.
void Font::Paint(int glyphIndex, glm::ivec2 position, glm::ivec2 size) {
  std::vector<unsigned char> coverage(static_cast<std::size_t>(size.x) * size.y);
  stbtt_MakeGlyphBitmap(&face->info, coverage.data(), size.x, size.y, size.x, fontScale, fontScale, glyphIndex);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      atlas.rgba[(static_cast<std::size_t>(position.y + y) * kAtlasWidth + position.x + x) * 4 + 3] =
          coverage[static_cast<std::size_t>(y) * size.x + x];
}

// Covers old glyphs too, because a taller atlas changes their share: row 32 is 0.5 of 64 rows but
// 0.25 of 128.
void Font::RefreshUvs() {
  const glm::vec2 size(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
  for (FontGlyph& glyph : glyphs) {
    glyph.uvTopLeft = glm::vec2(glyph.atlasMin) / size;
    glyph.uvBottomRight = glm::vec2(glyph.atlasMax) / size;
  }
}

bool Font::Prepare(std::string_view utf8) {
  bool changed = false;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    const char32_t codePoint = NextCodePoint(utf8, offset);
    // Bake stands before the ||, otherwise the first success would keep the rest from being baked.
    if (codePoint >= 0x20 && !byCodePoint.contains(codePoint)) changed = Bake(codePoint) || changed;
  }
  if (changed) {
    RefreshUvs();
    ++atlasVersion;
  }
  return changed;
}

bool Font::IsBaked(char32_t codePoint) const {
  const auto found = byCodePoint.find(codePoint);
  return found != byCodePoint.end() && found->second != 0;
}

// The reference points into a vector that Prepare can reallocate, so it must not be held across
// that call.
const FontGlyph& Font::Glyph(char32_t codePoint) const {
  const auto found = byCodePoint.find(codePoint);
  return glyphs[found == byCodePoint.end() ? 0 : found->second];
}

float Font::Kerning(const FontGlyph& left, const FontGlyph& right) const {
  // The font's pair tables are slow to search, and a game's texts reuse few pairs.
  const std::uint64_t pair =
      (static_cast<std::uint64_t>(left.glyphIndex) << 32) | static_cast<std::uint32_t>(right.glyphIndex);
  const auto [found, isNew] = kerningCache.try_emplace(pair, 0.0f);
  if (isNew)
    found->second =
        static_cast<float>(stbtt_GetGlyphKernAdvance(&face->info, left.glyphIndex, right.glyphIndex)) *
        fontScale;
  return found->second;
}

float Font::MeasureLine(std::string_view utf8, float size) const {
  const float scale = Scale(size);
  float widest = 0.0f, pen = 0.0f, width = 0.0f;
  const FontGlyph* previous = nullptr;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    const char32_t codePoint = NextCodePoint(utf8, offset);
    if (codePoint == U'\n') {
      widest = std::max(widest, width);
      pen = width = 0.0f;
      previous = nullptr;
      continue;
    }
    const FontGlyph& glyph = Glyph(codePoint);
    if (previous) pen += Kerning(*previous, glyph);
    pen += glyph.advance;
    // Trailing spaces move the pen but not the width: with letters of 10 and spaces of 5, "a b "
    // ends with the pen at 30 and a width of 25.
    if (!IsSpace(codePoint)) width = pen;
    previous = &glyph;
  }
  return std::max(widest, width) * scale;
}

void Font::Layout(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out) const {
  out.glyphs.clear();
  out.lines.clear();
  const float scale = Scale(options.size);
  const float lineStep = LineHeight() * options.lineSpacing * scale;
  // Pens and widths run in baked pixels; placed glyphs and lines are in layout units.
  const float maxWidth = options.maxWidth > 0.0f ? options.maxWidth / scale : 0.0f;

  TextLine line;
  line.baseline = -ascent * scale;
  float pen = 0.0f, lineWidth = 0.0f;
  const FontGlyph* previous = nullptr;
  bool previousWasSpace = false;
  // The last place the current line may break: after its latest run of spaces.
  bool canBreak = false;
  std::uint32_t breakGlyph = 0;
  float breakWidth = 0.0f, breakPen = 0.0f;

  // Closes the line at endGlyph and opens the next one there, one step lower. The break is
  // forgotten because it lay on the closed line.
  const auto endLine = [&](std::uint32_t endGlyph, float width) {
    line.glyphCount = endGlyph - line.firstGlyph;
    line.width = width * scale;
    out.lines.push_back(line);
    line = TextLine{endGlyph, 0, 0.0f, line.baseline - lineStep};
    canBreak = false;
  };

  std::size_t offset = 0;
  while (offset < utf8.size()) {
    const char32_t codePoint = NextCodePoint(utf8, offset);
    if (codePoint == U'\n') {
      endLine(static_cast<std::uint32_t>(out.glyphs.size()), lineWidth);
      pen = lineWidth = 0.0f;
      previous = nullptr;
      previousWasSpace = false;
      continue;
    }
    const FontGlyph& glyph = Glyph(codePoint);
    const bool space = IsSpace(codePoint);
    float start = pen + (previous ? Kerning(*previous, glyph) : 0.0f);
    if (space) {
      // The width stops before the first space of a run, while the glyph and pen below move on to
      // the last, so the spaces at a break count in neither line's width.
      if (!previousWasSpace) breakWidth = lineWidth;
      canBreak = true;
      breakGlyph = static_cast<std::uint32_t>(out.glyphs.size());
      breakPen = start + glyph.advance;
    } else if (maxWidth > 0.0f && start > 0.0f && start + glyph.advance > maxWidth) {
      if (canBreak) {
        // The word begun after the last spaces moves down to a new line.
        const glm::vec2 shift(-breakPen * scale, -lineStep);
        // With glyphs of 10 and a limit of 45, "aa bbb" overflows at the second b, which would end
        // at 50: the line closes with two glyphs and width 20, the first b moves left by 30 and
        // the second starts at 10.
        endLine(breakGlyph, breakWidth);
        for (std::size_t i = breakGlyph; i < out.glyphs.size(); ++i) {
          out.glyphs[i].min += shift;
          out.glyphs[i].max += shift;
        }
        start -= breakPen;
      } else {
        // No space to break at, so the word is cut before this glyph. The test for start > 0 lets
        // the first glyph of a line stay even when it is wider than the limit.
        endLine(static_cast<std::uint32_t>(out.glyphs.size()), lineWidth);
        start = 0.0f;
      }
    }
    if (glyph.HasPixels()) {
      const glm::vec2 origin(start * scale, line.baseline);
      out.glyphs.push_back({origin + glyph.boxMin * scale, origin + glyph.boxMax * scale, glyph.uvTopLeft,
                            glyph.uvBottomRight});
    }
    pen = start + glyph.advance;
    if (!space) lineWidth = pen;
    previous = &glyph;
    previousWasSpace = space;
  }
  // Closes the last line even when it is empty, so lines.back() below is valid for empty text.
  endLine(static_cast<std::uint32_t>(out.glyphs.size()), lineWidth);

  float widest = 0.0f;
  for (const TextLine& each : out.lines) widest = std::max(widest, each.width);
  // The line gap counts between lines only: ascent 19, descent 5 and gap 2 make 24 for one line
  // and 50 for two at normal spacing.
  out.size = {widest, -out.lines.back().baseline + descent * scale};
}

}  // namespace orvik
