/*
 * Builds a bar from two equally large panels, the fill a child of the track, and moves it by
 * changing the fill's fillAmount; a bar without a fill ignores new values.
 */
#include "ui/daily/ProgressBar.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"

using namespace orvik;

void ProgressBar::SetValue(float value) {
  if (fill) fill->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

ProgressBar AddProgressBar(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size, Color color) {
  UISprite& track = UIFactory::Panel(parent, name, position, size, Color(0.82f, 0.86f, 0.92f, 1.0f), "pill");
  UISprite& fill = UIFactory::Panel(track.GetNode(), "Fill", glm::vec2(0.0f), size, color, "pill");
  // The fill must be of the Filled type for fillAmount to cut it.
  fill.type = UISprite::Type::Filled;
  fill.depth = 1;
  ProgressBar bar{&fill};
  bar.SetValue(0.0f);
  return bar;
}
