/*
 * Assembles ready-made controls from nodes and components. Each builder gets its node through
 * Child, and the compound ones reuse the simpler: Button is built from Panel and Label, Slider
 * from Panel and Icon. A slider's value and a scroll area's position are set last, because setting
 * them moves child nodes that must be linked by then.
 */
#include "platform/UIFactory.h"

#include "platform/Node.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UIClip.h"
#include "platform/UISlider.h"
#include "platform/UISprite.h"
#include "platform/World.h"

namespace orvik::UIFactory {
namespace {

// The parent's layer is copied once, at creation, so colliders on the new node answer to the same
// event mask bit as the parent's.
Node& Child(Node& parent, std::string_view name, glm::vec2 position) {
  Node& node = parent.GetWorld().CreateNode(name, &parent);
  node.layer = parent.layer;
  node.localPosition = glm::vec3(position, 0.0f);
  return node;
}

}  // namespace

UISprite& Panel(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                Color color, std::string_view sprite) {
  auto& panel = Child(parent, name, position).AddComponent<UISprite>(sprite);
  panel.type = UISprite::Type::Sliced;
  panel.size = size;
  panel.color = color;
  return panel;
}

UISprite& Icon(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
               std::string_view sprite, Color color) {
  auto& icon = Child(parent, name, position).AddComponent<UISprite>(sprite);
  icon.size = size;
  icon.color = color;
  return icon;
}

UIText& Label(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
              std::string_view text, float fontSize, Color color, UIText::Align align) {
  auto& label = Child(parent, name, position).AddComponent<UIText>(text);
  label.size = size;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = align;
  return label;
}

UIButton& Button(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                 std::string_view caption, Color color, float fontSize) {
  UISprite& face = Panel(parent, name, position, size, color, "button");
  Node& node = face.GetNode();
  // Left at size zero, so the hit area is the face's own rectangle.
  node.AddComponent<UIBoxCollider>();
  auto& button = node.AddComponent<UIButton>();
  button.target = &face;
  if (!caption.empty()) {
    // The label is 16 narrower and 8 lower than the face: 200 by 60 gives 184 by 52, centred 2
    // units up.
    UIText& label = Label(node, "Label", {0.0f, 2.0f}, size - glm::vec2(16.0f, 8.0f), caption, fontSize);
    label.shadow = true;
    label.depth = 1;
  }
  return button;
}

UISlider& Slider(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                 Color barColor, float value) {
  UISprite& track = Panel(parent, name, position, size, Color(0.82f, 0.86f, 0.92f, 1.0f), "pill");
  Node& node = track.GetNode();
  // Reaches 12 units past the track above and below, so a thin one is easier to grab: 300 by 20 is
  // hit as 300 by 44.
  node.AddComponent<UIBoxCollider>().size = size + glm::vec2(0.0f, 24.0f);
  UISprite& bar = Panel(node, "Foreground", {0.0f, 0.0f}, size, barColor, "pill");
  bar.type = UISprite::Type::Filled;
  bar.depth = 1;
  UISprite& thumb = Icon(node, "Thumb", {0.0f, 0.0f}, glm::vec2(size.y + 18.0f), "circle");
  thumb.depth = 2;
  auto& slider = node.AddComponent<UISlider>();
  slider.foreground = bar.GetNode().Handle();
  slider.thumb = thumb.GetNode().Handle();
  // Comes after both handles are set, since the slider finds its bar and thumb through them.
  slider.SetValue(value);
  return slider;
}

UIScrollArea& ScrollArea(Node& parent, std::string_view name, glm::vec2 position,
                         glm::vec2 visibleSize, UIScrollArea::Direction direction,
                         float contentLength) {
  Node& node = Child(parent, name, position);
  node.AddComponent<UIClip>().size = visibleSize;
  node.AddComponent<UIBoxCollider>().size = visibleSize;
  Node& content = Child(node, "Content", {0.0f, 0.0f});
  auto& scroll = node.AddComponent<UIScrollArea>();
  scroll.direction = direction;
  scroll.content = content.Handle();
  scroll.contentLength = contentLength;
  // Relies on the clip and content handle above: with a centred clip 400 high, a vertical area's
  // content origin lands at y 200.
  scroll.SetScrollPosition(0.0f);
  return scroll;
}

}  // namespace orvik::UIFactory
