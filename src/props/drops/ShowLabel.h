#pragma once
#include <string_view>

#include "platform/Component.h"

namespace orvik {
class UIText;
}

// A short banner (an elimination, a lap, a colour egg) that bounces in from the left, stays a
// moment and bounces out to the right, then goes back to the drop pool.
class ShowLabel : public orvik::Component {
 public:
  static constexpr float kMoveTime = 0.4f;
  static constexpr float kStayTime = 0.8f;
  static constexpr float kSideX = 600.0f;

  // The text on the banner; the node's own label unless set.
  orvik::UIText* coutText = nullptr;

  void Awake() override;
  void Show(std::string_view text);
  void Recycle();
};
