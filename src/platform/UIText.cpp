/*
 * Lays out a label's text in the interface font and emits one quad per glyph, preceded by optional
 * shadow and outline copies. Build takes the glyphs from Layout, which keeps its last result until
 * an input changes, then places the block with BlockOrigin and each line with LineOffset. SameLook
 * tells the base class's Draw whether the quads of the last build still hold.
 */
#include "platform/UIText.h"

#include <cstring>

#include "platform/UI.h"

namespace orvik {

bool UIText::SameLook(UI& ui) {
  const Font* font = ui.GetFont();
  // The address is stored as two 32-bit halves to keep the record in whole words. It is widened to
  // 64 bits before the shift because shifting a 32-bit value by 32 is undefined.
  const auto address = reinterpret_cast<std::uintptr_t>(font);
  const Look now{.fontSize = fontSize,
                 .alignment = static_cast<std::int32_t>(alignment),
                 .verticalAlignment = static_cast<std::int32_t>(verticalAlignment),
                 .wrap = wrap,
                 .shrinkToFit = shrinkToFit,
                 .lineSpacing = lineSpacing,
                 .shadow = shadow,
                 .shadowColor = shadowColor,
                 .shadowOffset = shadowOffset,
                 .outline = outline,
                 .outlineColor = outlineColor,
                 .outlineWidth = outlineWidth,
                 .fontLow = static_cast<std::uint32_t>(address),
                 .fontHigh = static_cast<std::uint32_t>(static_cast<std::uint64_t>(address) >> 32),
                 .fontVersion = font ? font->AtlasVersion() : -1,
                 .fontTexture = ui.FontTexture(),
                 .textChanges = textChanges};
  const bool same = std::memcmp(&now, &drawnLook, sizeof now) == 0;  // bit for bit
  drawnLook = now;
  return same;
}

const TextLayout& UIText::Layout(Font& font) {
  // Laying out the same text again in an unchanged atlas found its glyphs baked already:
  // only a new text or another font needs Prepare to look through it.
  if (laidFont != &font || laidVersion != font.AtlasVersion() || laidText != text) font.Prepare(text);
  // The width counts only when wrapping or shrinking uses it, so resizing any other label does not
  // lay its text out again.
  const float width = wrap || shrinkToFit ? size.x : 0.0f;
  // The version is read again here because Prepare may have changed the atlas.
  if (laidFont != &font || laidVersion != font.AtlasVersion() || laidText != text ||
      laidSize != fontSize || laidWidth != width || laidSpacing != lineSpacing || laidShrink != shrinkToFit) {
    float drawnSize = fontSize;
    if (shrinkToFit) {
      // Glyphs scale with the size, so one measure finds the size that fits.
      const float wide = font.MeasureLine(text, fontSize);
      // Text 400 wide at size 28 in a widget 200 wide is drawn at 14. A widget with no width keeps
      // the full size.
      if (wide > size.x && size.x > 0.0f) drawnSize = fontSize * size.x / wide;
    }
    font.Layout(text, {.size = drawnSize, .maxWidth = wrap ? size.x : 0.0f, .lineSpacing = lineSpacing}, layout);
    laidShrink = shrinkToFit;
    laidFont = &font;
    laidVersion = font.AtlasVersion();
    laidText = text;
    // Records the requested size, not the shrunken one, so the next call with the same fields
    // matches.
    laidSize = fontSize;
    laidWidth = width;
    laidSpacing = lineSpacing;
  }
  return layout;
}

// Local y grows upwards, so the block hangs down from the returned top. In a widget from -50 to
// 50, a middle-aligned block 40 high starts at 20.
glm::vec2 UIText::BlockOrigin(const TextLayout& laid) const {
  const glm::vec2 min = LocalMin(), max = LocalMax();
  float top = max.y;
  if (verticalAlignment == VerticalAlign::Middle) top = (min.y + max.y + laid.size.y) * 0.5f;
  else if (verticalAlignment == VerticalAlign::Bottom) top = min.y + laid.size.y;
  return {min.x, top};
}

// A line wider than the widget gives negative room: centred, it spills over both sides equally;
// right-aligned, over the left.
float UIText::LineOffset(const TextLine& line) const {
  const float room = size.x - line.width;
  if (alignment == Align::Center) return room * 0.5f;
  if (alignment == Align::Right) return room;
  return 0.0f;
}

void UIText::Build(UIDrawContext& context) {
  Font* font = context.ui.GetFont();
  const Color tint = DrawColor();
  if (!font || text.empty() || tint.a <= 0.0f) return;
  const TextLayout& laid = Layout(*font);
  const glm::vec2 origin = BlockOrigin(laid);
  const TextureId texture = context.ui.FontTexture();
  // Each call appends the whole label once, so a label with both shadow and outline costs ten
  // quads per glyph.
  const auto emit = [&](glm::vec2 offset, Color color) {
    for (const TextLine& line : laid.lines) {
      const glm::vec2 at = origin + offset + glm::vec2(LineOffset(line), 0.0f);
      for (std::uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
        const PlacedGlyph& glyph = laid.glyphs[i];
        context.AddLocalQuad(at + glyph.min, at + glyph.max, glyph.uvTopLeft, glyph.uvBottomRight,
                             color, texture);
      }
    }
  };
  // Multiplying by the tint's alpha makes the shadow fade together with the label.
  if (shadow) emit(shadowOffset, Color(glm::vec3(shadowColor), shadowColor.a * tint.a));
  if (outline && outlineWidth > 0.0f) {
    // Eight copies around the glyph: the diagonals pulled in so the ring is as thick at the
    // corners as along the edges.
    constexpr float kDiagonal = 0.7071f;
    static constexpr glm::vec2 kRing[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                         {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                                         {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
    const Color ring(glm::vec3(outlineColor), outlineColor.a * tint.a);
    for (glm::vec2 direction : kRing) emit(direction * outlineWidth, ring);
  }
  emit(glm::vec2(0.0f), tint);
}

}  // namespace orvik
