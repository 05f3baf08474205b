/*
 * Maps a pointer position to a value from 0 to 1 and shows it through the bar's fill and the
 * thumb's place. Presses and drags both go through FollowPointer to SetValue, which updates the
 * visuals before telling the onChange handlers.
 */
#include "platform/UISlider.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/UIBoxCollider.h"
#include "platform/UISprite.h"
#include "platform/World.h"

namespace orvik {
namespace {

// The slider's track in its node's space.
bool Track(const Node& node, glm::vec2& min, glm::vec2& max) {
  // The widget comes first, so a collider enlarged for touch does not stretch the thumb's travel.
  if (const UIWidget* widget = node.GetComponent<UIWidget>()) {
    min = widget->LocalMin();
    max = widget->LocalMax();
    return max.x > min.x;
  }
  if (const UIBoxCollider* collider = node.GetComponent<UIBoxCollider>()) {
    min = collider->center - collider->size * 0.5f;
    max = collider->center + collider->size * 0.5f;
    return max.x > min.x;
  }
  return false;
}

}  // namespace

void UISlider::SetValue(float next) {
  next = std::clamp(next, 0.0f, 1.0f);
  // An unchanged value stops here, so handlers are not called again while the pointer is held past
  // an end.
  if (next == value) return;
  value = next;
  Apply();
  // Iterates over a copy, so a handler may change onChange during the call.
  const auto handlers = onChange;
  for (const auto& handler : handlers)
    if (handler) handler(value);
}

void UISlider::Apply() {
  World& world = GetWorld();
  if (Node* bar = world.Get(foreground))
    if (UISprite* sprite = bar->GetComponent<UISprite>()) sprite->fillAmount = value;
  glm::vec2 min, max;
  if (Node* knob = world.Get(thumb); knob && Track(GetNode(), min, max))
    knob->localPosition.x = min.x + (max.x - min.x) * value;
}

void UISlider::FollowPointer(glm::vec2 position) {
  glm::vec2 min, max;
  if (!Track(GetNode(), min, max)) return;
  const glm::vec4 local = glm::inverse(GetNode().WorldMatrix()) * glm::vec4(position, 0.0f, 1.0f);
  // On a track from -150 to 150, a local x of 75 gives 225 / 300 = 0.75.
  SetValue((local.x - min.x) / (max.x - min.x));
}

void UISlider::OnPointerPress(glm::vec2 position) {
  for (const auto& handler : onPress)
    if (handler) handler(true);
  FollowPointer(position);
}

void UISlider::OnPointerRelease(bool /*inside*/) {
  for (const auto& handler : onPress)
    if (handler) handler(false);
}

bool UISlider::OnPointerDrag(glm::vec2 position, glm::vec2 /*delta*/) {
  FollowPointer(position);
  return true;
}

}  // namespace orvik
