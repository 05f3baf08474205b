#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Easing.h"

enum class _ShowTweenMode : std::int32_t {
  LeftToRight = 0,
  RightToLeft = 1,
  TopToBottom = 2,
  BottomToTop = 3,
  Enlarge = 4,
  HorizontalEnlarge = 5,
  VerticalEnlarge = 6,
};

enum class _HideTweenMode : std::int32_t {
  LeftToRight = 0,
  RightToLeft = 1,
  TopToBottom = 2,
  BottomToTop = 3,
  Shrink = 4,
  HorizontalShrink = 5,
  VerticalShrink = 6,
};

// A module's open and close animation: it slides in from a side or grows from nothing, and
// leaves the same ways, deactivating the module when it is gone. Devices below High quality
// jump straight to the end.
class UIBoxTween : public orvik::Component {
 public:
  bool TweenEnabled = true;
  _ShowTweenMode ShowTweenMode = _ShowTweenMode::LeftToRight;
  orvik::Ease ShowEaseType = orvik::Ease::OutBack;
  float ShowDuration = 0.3f;
  _HideTweenMode HideTweenMode = _HideTweenMode::LeftToRight;
  orvik::Ease HideEasyType = orvik::Ease::InBack;
  float HideDuration = 0.3f;
  glm::vec3 ShowPos{0.0f};
  glm::vec3 LeftHidePos{-1000.0f, 0.0f, 0.0f};
  glm::vec3 RightHidePos{1000.0f, 0.0f, 0.0f};
  glm::vec3 TopHidePos{0.0f, 1000.0f, 0.0f};
  glm::vec3 BottomHidePos{0.0f, -1000.0f, 0.0f};
  glm::vec3 ShowScale{1.0f};
  glm::vec3 HideScale{0.0f};
  glm::vec3 HorizontalHideScale{0.0f, 1.0f, 0.0f};
  glm::vec3 VerticalHideScale{1.0f, 0.0f, 0.0f};
  glm::vec3 hidePos{0.0f};
  glm::vec3 hideScale{0.0f};

  void Show();
  void Hide();
  void HideCallBack();

 private:
  void StopTweens();
  std::string Id(const char* kind) const;
};
