#pragma once
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "shared/UISceneModuleType.h"

namespace orvik {
class Node;
class UIButton;
class UISprite;
class UIText;
class World;
}  // namespace orvik

// The building blocks of the plain race screens: a module root with its backing panel, labels
// and buttons. The module manager puts the whole tree on its tier's render layer.
namespace OutcomePanel {

// The root node of a module, named like its template, with a panel of `size` behind it (no
// panel for a zero size) and an open/close animation that shows and hides it at once.
orvik::Node& CreateRoot(orvik::World& world, UISceneModuleType type, glm::vec2 size);
// A backing panel of the screens' colour.
orvik::UISprite& AddPanel(orvik::Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size);
orvik::UIText& AddText(orvik::Node& parent, std::string_view name, glm::vec2 position,
                       float fontSize);
// The screens' buttons are 220 wide; a row of three needs narrower ones to keep apart.
inline constexpr float kButtonWidth = 220.0f;
orvik::UIButton& AddButton(orvik::Node& parent, std::string_view name, std::string_view label,
                           glm::vec2 position, std::function<void()> onClick, float width = kButtonWidth);

}  // namespace OutcomePanel
