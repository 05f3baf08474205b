#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Render.h"
#include "platform/UIPointerTarget.h"

namespace orvik {

class UIBoxCollider;
class UIWidget;

// A pressable item: needs a UIBoxCollider on its node to be hit. It tints its target widget
// (the first widget on its node unless set) while pressed and while not interactable.
// Click() is what a touch does, so keyboard focus and tests press buttons the same way.
class UIButton : public UIPointerTarget {
 public:
  std::vector<std::function<void()>> onClick;
  // true when the press starts, false when it ends (released or cancelled by a drag).
  std::vector<std::function<void(bool)>> onPress;
  Color pressedTint{0.82f, 0.82f, 0.86f, 1.0f};
  Color disabledTint{0.55f, 0.55f, 0.58f, 1.0f};
  UIWidget* target = nullptr;

  // Not interactable: the collider is off, so neither touches nor Click() reach the button.
  bool Interactable() const;
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed; }
  // Runs the click handlers if the button is active and interactable; false otherwise.
  bool Click();

  void Awake() override;
  void LateUpdate() override { Refresh(); }
  void OnDisable() override;
  void OnPointerPress(glm::vec2 position) override;
  void OnPointerRelease(bool inside) override;
  void OnPointerClick() override { Click(); }

 private:
  void Refresh();
  // Buttons refresh every frame: the collider is looked up again only when the node's
  // components changed.
  UIBoxCollider* Collider() const;
  bool pressed = false;
  mutable UIBoxCollider* collider = nullptr;
  mutable std::uint32_t colliderVersion = 0;  // a node holding this button is past 0
};

}  // namespace orvik
