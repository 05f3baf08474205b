#pragma once
#include <functional>

#include "platform/UIPointerTarget.h"

// A pressable area that reports where a press began and where it ended, for swipes.
class SwipeArea : public orvik::UIPointerTarget {
 public:
  std::function<void(glm::vec2)> onDown;
  std::function<void(glm::vec2)> onUp;

  void OnPointerPress(glm::vec2 position) override;
  bool OnPointerDrag(glm::vec2 position, glm::vec2 delta) override;
  void OnPointerRelease(bool inside) override;

 private:
  glm::vec2 last{0.0f};
};
