#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/UIWidget.h"

namespace orvik {

struct SpriteFrame;

// A picture from the interface's sprite atlas, by name. Simple sprites stretch the picture
// over the rectangle; sliced ones keep the picture's borders at their size and stretch the
// middle (panels and buttons of any size); filled ones show only `fillAmount` of the
// picture, from the left (or from the right when inverted), from the bottom (or the top), or
// clockwise round the centre from twelve o'clock (counter-clockwise when inverted): bars,
// timers, cool-downs. An unknown name draws the placeholder.
class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool fillInvert = false;
  bool flipHorizontal = false;  // mirrored
  bool flipVertical = false;
  float borderScale = 1.0f;     // sliced borders in interface units per atlas pixel

  UISprite() = default;
  explicit UISprite(std::string_view name) : spriteName(name) {}

  const std::string& SpriteName() const { return spriteName; }
  void SetSpriteName(std::string_view name);
  // Sizes the widget to the picture's own size.
  void MakePixelPerfect();

  void Build(UIDrawContext& context) override;

 protected:
  bool SameLook(UI& ui) override;

 private:
  // What a build draws from besides the widget's own fields and its placement.
  struct Look {
    std::int32_t type = -1, fillMethod = -1;
    float fillAmount = 0.0f;
    std::int32_t fillInvert = 0, flipHorizontal = 0, flipVertical = 0;
    float borderScale = 0.0f;
    std::int32_t atlasVersion = -1;
    std::uint32_t atlasTexture = 0;
    std::uint32_t nameChanges = 0;
  };
  const SpriteFrame& Frame(UI& ui);
  void BuildSliced(UIDrawContext& context, const SpriteFrame& frame, Color color);
  void BuildFilled(UIDrawContext& context, const SpriteFrame& frame, Color color);
  void BuildRadial(UIDrawContext& context, const SpriteFrame& frame, Color color);

  std::string spriteName;
  std::uint32_t nameChanges = 0;  // grows with each new name
  Look drawnLook;
  const SpriteFrame* frame = nullptr;
  int frameVersion = -1;
};

}  // namespace orvik
