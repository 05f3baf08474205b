#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Font.h"
#include "platform/UIWidget.h"

namespace orvik {

// A label: UTF-8 text in the interface font, tinted by its colour, `fontSize` interface
// units from one line's top to its bottom. With `wrap` the lines break at spaces to fit the
// widget's width. Each line is aligned on its own; the block sits at the top, middle or
// bottom of the widget. An optional drop shadow and an optional outline keep light text
// readable on bright art: the outline rings every glyph, so it reads on snow and glare alike.
class UIText : public UIWidget {
 public:
  enum class Align { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };

  float fontSize = 28.0f;
  Align alignment = Align::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool wrap = true;
  // A text wider than the widget is drawn smaller until its widest line fits (counters that
  // grow a digit, names of any length); it is never drawn larger than `fontSize`.
  bool shrinkToFit = false;
  float lineSpacing = 1.0f;
  bool shadow = false;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
  glm::vec2 shadowOffset{2.0f, -2.0f};
  bool outline = false;
  Color outlineColor{0.05f, 0.07f, 0.14f, 0.9f};
  // How far the ring reaches beyond the glyphs, in interface units.
  float outlineWidth = 2.5f;

  UIText() = default;
  explicit UIText(std::string_view text) : text(text) {}

  const std::string& Text() const { return text; }
  void SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    ++textChanges;
  }
  // Room for a text this long, so that setting one later (from the fixed step) allocates nothing.
  void ReserveText(std::size_t length) { text.reserve(length); }

  // The glyphs as they are laid out now, in layout units from the block's top-left.
  const TextLayout& Layout(Font& font);
  // Where the block's top-left sits in the widget's local space, and each line's extra
  // offset from it for the alignment.
  glm::vec2 BlockOrigin(const TextLayout& layout) const;
  float LineOffset(const TextLine& line) const;

  void Build(UIDrawContext& context) override;

 protected:
  bool SameLook(UI& ui) override;

 private:
  // What a build draws from besides the widget's own fields and its placement.
  struct Look {
    float fontSize = 0.0f;
    std::int32_t alignment = -1, verticalAlignment = -1, wrap = 0, shrinkToFit = 0;
    float lineSpacing = 0.0f;
    std::int32_t shadow = 0;
    Color shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f};
    std::int32_t outline = 0;
    Color outlineColor{0.0f};
    float outlineWidth = 0.0f;
    std::uint32_t fontLow = 0, fontHigh = 0;  // the font's address
    std::int32_t fontVersion = -1;
    std::uint32_t fontTexture = 0;
    std::uint32_t textChanges = 0;
  };
  std::string text;
  std::uint32_t textChanges = 0;  // grows with each new text
  Look drawnLook;
  TextLayout layout;
  // What the cached layout was made from.
  std::string laidText;
  float laidSize = -1.0f, laidWidth = -1.0f, laidSpacing = -1.0f;
  int laidVersion = -1;
  bool laidShrink = false;
  const Font* laidFont = nullptr;
};

}  // namespace orvik
