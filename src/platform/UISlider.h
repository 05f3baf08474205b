#pragma once
#include <functional>
#include <vector>

#include "platform/NodeHandle.h"
#include "platform/UIPointerTarget.h"

namespace orvik {

// A horizontal value from 0 to 1 set by pressing and dragging along the node's widget (or
// collider). The foreground node's sprite is filled to the value and the thumb node, a child
// of the slider, slides along it.
class UISlider : public UIPointerTarget {
 public:
  NodeHandle foreground;
  NodeHandle thumb;
  std::vector<std::function<void(float)>> onChange;
  // true when a drag starts, false when it ends.
  std::vector<std::function<void(bool)>> onPress;

  float Value() const { return value; }
  // Clamps to [0, 1]; handlers run when the value changes.
  void SetValue(float value);

  void Start() override { Apply(); }
  void OnPointerPress(glm::vec2 position) override;
  void OnPointerRelease(bool inside) override;
  bool OnPointerDrag(glm::vec2 position, glm::vec2 delta) override;

 private:
  void FollowPointer(glm::vec2 position);
  void Apply();
  float value = 1.0f;
};

}  // namespace orvik
