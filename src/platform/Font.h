#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Render.h"

namespace orvik {

// A TrueType font baked at one pixel height into a glyph atlas, and the text layout that
// turns UTF-8 into placed glyphs. The interface's text widget uploads Atlas() as a texture
// and makes one InterfaceQuad per PlacedGlyph:
//
//   auto font = Font::Load(Resources::Root() / "Fonts/DejaVuSans.ttf", 32.0f);
//   if (font->Prepare(text)) renderer.UpdateTexture(atlasId, font->Atlas());
//   font->Layout(text, {.size = 24.0f, .maxWidth = 300.0f}, layout);
//   for (const PlacedGlyph& g : layout.glyphs)
//     list.Add(InterfaceQuad::Rect(topLeft + g.min, topLeft + g.max, color, atlasId,
//                                  g.uvTopLeft, g.uvBottomRight));
//
// Coordinates follow the interface: +Y up. Font metrics are in pixels of the baked height;
// layouts are in "layout units", the baked pixels times size / PixelHeight().

// One baked glyph. The box is relative to the pen position on the baseline.
struct FontGlyph {
  glm::vec2 boxMin{0.0f};  // left, bottom
  glm::vec2 boxMax{0.0f};  // right, top (above the baseline: positive)
  glm::vec2 uvTopLeft{0.0f};
  glm::vec2 uvBottomRight{0.0f};
  float advance = 0.0f;    // how far the pen moves after this glyph
  int glyphIndex = 0;      // the font's own number for the glyph, for kerning
  glm::ivec2 atlasMin{0};  // the glyph's pixels in the atlas
  glm::ivec2 atlasMax{0};

  bool HasPixels() const { return atlasMax.x > atlasMin.x && atlasMax.y > atlasMin.y; }
};

struct PlacedGlyph {
  glm::vec2 min{0.0f};  // layout units from the top-left of the text block, +Y up
  glm::vec2 max{0.0f};
  glm::vec2 uvTopLeft{0.0f};
  glm::vec2 uvBottomRight{0.0f};
};

struct TextLine {
  std::uint32_t firstGlyph = 0;  // into TextLayout::glyphs
  std::uint32_t glyphCount = 0;
  float width = 0.0f;     // up to the last glyph that is not a space
  float baseline = 0.0f;  // y of the baseline (negative: below the block's top)
};

struct TextLayoutOptions {
  float size = 0.0f;         // line height (ascent + descent) in layout units; 0: the baked height
  float maxWidth = 0.0f;     // wrap lines at spaces to stay within it; 0: no wrapping
  float lineSpacing = 1.0f;  // times the font's line height from one baseline to the next
};

// Keep one alive per text widget: Layout refills it without allocating once it has grown.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs{};  // only glyphs with pixels: spaces place nothing
  std::vector<TextLine> lines{};      // at least one, even for empty text
  glm::vec2 size{0.0f};               // widest line, and the height from the block's top to the
                                      // last line's descent
};

class Font {
 public:
  // Code points baked on creation: printable ASCII and Latin-1. Others are baked by Prepare.
  // A font of sizes alone (Pixels::SizeOnly) places every glyph in its atlas exactly as a
  // painted one, for a renderer that never reads the atlas, and rasterises none.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, float pixelHeight,
                                    Pixels pixels = Pixels::Painted);
  // `name` only labels log lines. nullptr with a log line for data that is not a font.
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, float pixelHeight,
                                         std::string name, Pixels pixels = Pixels::Painted);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name; }
  float PixelHeight() const { return pixelHeight; }
  float Ascent() const { return ascent; }    // pixels above the baseline
  float Descent() const { return descent; }  // pixels below the baseline, positive
  float LineHeight() const { return ascent + descent + lineGap; }

  // Bakes the glyphs of `utf8` that are not in the atlas yet. True when the atlas changed and
  // must be uploaded again. Code points the font lacks show its missing-glyph box.
  bool Prepare(std::string_view utf8);
  // The glyph drawn for a code point: the missing-glyph box when it is not baked.
  const FontGlyph& Glyph(char32_t codePoint) const;
  bool IsBaked(char32_t codePoint) const;
  // Extra pen movement between two glyphs (usually negative, like "AV"), in pixels.
  float Kerning(const FontGlyph& left, const FontGlyph& right) const;

  // The width of the widest line ('\n' breaks lines), in layout units of `size`.
  float MeasureLine(std::string_view utf8, float size = 0.0f) const;
  // Places the glyphs of `utf8`, breaking lines at '\n' and, with a maxWidth, wrapping at
  // spaces (a word longer than the width is broken between glyphs).
  void Layout(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out) const;

  // White pixels whose alpha is the glyph coverage, so a quad's colour tints the text; its
  // size alone in a font of sizes alone.
  const TextureData& Atlas() const { return atlas; }
  // Grows each time the atlas changes.
  int AtlasVersion() const { return atlasVersion; }

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, float pixelHeight, std::string name, Pixels pixels);
  bool Bake(char32_t codePoint);
  bool Reserve(glm::ivec2 size, glm::ivec2& position);
  void GrowAtlas(int height);
  void Paint(int glyphIndex, glm::ivec2 position, glm::ivec2 size);
  void RefreshUvs();
  float Scale(float size) const { return size > 0.0f ? size / (ascent + descent) : 1.0f; }

  std::unique_ptr<Face> face;
  std::string name;
  float pixelHeight;
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineGap = 0.0f;
  float fontScale = 1.0f;  // font units to pixels

  std::vector<FontGlyph> glyphs;  // [0] is the missing-glyph box
  std::unordered_map<char32_t, std::uint32_t> byCodePoint;
  mutable std::unordered_map<std::uint64_t, float> kerningCache;  // by glyph index pair
  TextureData atlas;
  int atlasVersion = 0;
  glm::ivec2 shelf{0};  // where the next glyph goes
  int shelfHeight = 0;
};

}  // namespace orvik
