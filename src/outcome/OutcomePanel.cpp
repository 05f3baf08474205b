#include "outcome/OutcomePanel.h"

#include "platform/Node.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/UIBoxTween.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kButtonSize{220.0f, 64.0f};

Node& CreateChild(Node& parent, std::string_view name) {
  return parent.GetWorld().CreateNode(name, &parent);
}

}  // namespace

Node& OutcomePanel::CreateRoot(World& world, UISceneModuleType type, glm::vec2 size) {
  Node& root = world.CreateNode(EnumName(type));
  root.AddComponent<UIBoxTween>().TweenEnabled = false;
  if (size.x > 0.0f && size.y > 0.0f) {
    UISprite& panel = CreateChild(root, "Panel").AddComponent<UISprite>("panel");
    panel.type = UISprite::Type::Sliced;
    panel.size = size;
    panel.color = Color(0.12f, 0.16f, 0.28f, 0.92f);
    panel.depth = -1;
  }
  return root;
}

UIText& OutcomePanel::AddText(Node& parent, std::string_view name, glm::vec2 position,
                              float fontSize) {
  Node& node = CreateChild(parent, name);
  node.localPosition = glm::vec3(position, 0.0f);
  UIText& text = node.AddComponent<UIText>();
  text.size = glm::vec2(560.0f, fontSize * 1.6f);
  text.fontSize = fontSize;
  text.shadow = true;
  return text;
}

UIButton& OutcomePanel::AddButton(Node& parent, std::string_view name, std::string_view label,
                                  glm::vec2 position, std::function<void()> onClick) {
  Node& node = CreateChild(parent, name);
  node.localPosition = glm::vec3(position, 0.0f);
  UISprite& face = node.AddComponent<UISprite>("button");
  face.type = UISprite::Type::Sliced;
  face.size = kButtonSize;
  face.color = Color(0.98f, 0.74f, 0.16f, 1.0f);
  node.AddComponent<UIBoxCollider>();
  UIButton& button = node.AddComponent<UIButton>();
  button.onClick.push_back(std::move(onClick));
  UIText& caption = CreateChild(node, "Label").AddComponent<UIText>(label);
  caption.size = kButtonSize;
  caption.fontSize = 28.0f;
  caption.color = Color(0.15f, 0.1f, 0.05f, 1.0f);
  caption.depth = 1;
  return button;
}
