#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/Render.h"

namespace orvik {
class Node;
class UISprite;
}  // namespace orvik

// A bar that shows how far a mission, an achievement or an offer has come: a track with a fill
// that only the game moves (a slider would let the player drag it).
struct ProgressBar {
  orvik::UISprite* fill = nullptr;
  // Shows `value`, clamped to 0 … 1.
  void SetValue(float value);
};

ProgressBar AddProgressBar(orvik::Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size, orvik::Color color);
