#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/Render.h"
#include "platform/UIScrollArea.h"
#include "platform/UIText.h"

namespace orvik {

class Node;
class UIButton;
class UISlider;
class UISprite;
class World;

// Small builders for screens made in code: each makes one named node under `parent` at a
// local position (interface units) and gives it the usual components.
namespace UIFactory {

// A sliced rounded panel (or any sprite by name).
UISprite& Panel(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                Color color, std::string_view sprite = "panel");
UISprite& Icon(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
               std::string_view sprite, Color color = Color(1.0f));
UIText& Label(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
              std::string_view text, float fontSize, Color color = Color(1.0f),
              UIText::Align align = UIText::Align::Center);
// A raised key with a centred caption (child "Label"), a collider and a button.
UIButton& Button(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                 std::string_view caption, Color color, float fontSize = 26.0f);
// A track with a filled bar (child "Foreground") and a round thumb (child "Thumb").
UISlider& Slider(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                 Color barColor, float value);
// A clipped, draggable area with its content node (child "Content").
UIScrollArea& ScrollArea(Node& parent, std::string_view name, glm::vec2 position,
                         glm::vec2 visibleSize, UIScrollArea::Direction direction,
                         float contentLength);

}  // namespace UIFactory
}  // namespace orvik
