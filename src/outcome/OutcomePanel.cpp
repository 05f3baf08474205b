/*
 * Builds the common parts of the plain race screens, wrapping the UI factory with one set of
 * colours and sizes. A screen first creates its root and then hangs panels, texts and buttons
 * under it. The helpers return references to what they made, so the caller can adjust it further.
 */
#include "outcome/OutcomePanel.h"

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/modules/UIBoxTween.h"

using namespace orvik;

namespace {

constexpr float kButtonHeight = 64.0f;
constexpr float kTextWidth = 560.0f;
const Color kPanelColor{0.12f, 0.16f, 0.28f, 0.92f};
const Color kButtonColor{0.98f, 0.74f, 0.16f, 1.0f};

}  // namespace

Node& OutcomePanel::CreateRoot(World& world, UISceneModuleType type, glm::vec2 size) {
  Node& root = world.CreateNode(EnumName(type));
  root.AddComponent<UIBoxTween>().TweenEnabled = false;
  // Both sides must be positive for a panel: 600 by 0 gives a bare root.
  if (size.x > 0.0f && size.y > 0.0f) AddPanel(root, "Panel", glm::vec2(0.0f), size);
  return root;
}

UISprite& OutcomePanel::AddPanel(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size) {
  return UIFactory::Panel(parent, name, position, size, kPanelColor);
}

UIText& OutcomePanel::AddText(Node& parent, std::string_view name, glm::vec2 position,
                              float fontSize) {
  // The box height follows the font: size 30 gets a box 48 high.
  UIText& text = UIFactory::Label(parent, name, position, glm::vec2(kTextWidth, fontSize * 1.6f),
                                  {}, fontSize);
  text.shadow = true;
  return text;
}

UIButton& OutcomePanel::AddButton(Node& parent, std::string_view name, std::string_view label,
                                  glm::vec2 position, std::function<void()> onClick, float width) {
  UIButton& button = UIFactory::Button(parent, name, position, {width, kButtonHeight}, label, kButtonColor);
  // The handler is appended to a list, so a caller can add more to the returned button without
  // replacing this one.
  button.onClick.push_back(std::move(onClick));
  return button;
}
