#include "platform/UIButton.h"

#include "platform/Node.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIWidget.h"

namespace orvik {

void UIButton::Awake() {
  if (!target) target = GetComponent<UIWidget>();
  Refresh();
}

void UIButton::OnDisable() {
  pressed = false;
  Refresh();
}

UIBoxCollider* UIButton::Collider() const {
  if (colliderVersion != GetNode().ComponentsVersion()) {
    collider = GetComponent<UIBoxCollider>();
    colliderVersion = GetNode().ComponentsVersion();
  }
  return collider;
}

bool UIButton::Interactable() const {
  const UIBoxCollider* box = Collider();
  return box && box->IsEnabled();
}

void UIButton::SetInteractable(bool on) {
  if (UIBoxCollider* box = Collider()) box->SetEnabled(on);
  if (!on) pressed = false;
  Refresh();
}

bool UIButton::Click() {
  if (!IsActiveAndEnabled() || !Interactable()) return false;
  // A handler may change the list (a screen rebinding its buttons): run the ones bound now.
  const std::vector<std::function<void()>> handlers = onClick;
  for (const auto& handler : handlers)
    if (handler) handler();
  return true;
}

void UIButton::OnPointerPress(glm::vec2 /*position*/) {
  pressed = true;
  Refresh();
  for (const auto& handler : onPress)
    if (handler) handler(true);
}

void UIButton::OnPointerRelease(bool /*inside*/) {
  pressed = false;
  Refresh();
  for (const auto& handler : onPress)
    if (handler) handler(false);
}

void UIButton::Refresh() {
  if (!target) return;
  // Screens switch colliders on and off directly too; a missing collider is not "disabled".
  const UIBoxCollider* box = Collider();
  const bool off = box && !box->IsEnabled();
  target->tint = off ? disabledTint : pressed ? pressedTint : Color(1.0f);
}

}  // namespace orvik
