#pragma once
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/NodeHandle.h"

// A finger that strokes towards the button it sits on, over and over, with a ring round its
// tip and a soft glow behind: the hint a screen can put on its one important button. It plays
// while enabled, unless the distribution switches finger hints off (and this one does not
// ignore that), and never on the game's very first frames.
class FingerGuideEffect : public orvik::Component {
 public:
  static constexpr const char* kChildName = "FingerGuide";

  bool IgnoreVisibleConfig = false;
  bool IsShowBgPS = true;
  int FingerLayer = 0;
  int CircleLayer = 0;
  int BgLayer = 0;
  orvik::NodeHandle Finger;
  orvik::NodeHandle CirclePS;
  orvik::NodeHandle BgPS;
  float Duration = 0.55f;
  orvik::Ease EaseType = orvik::Ease::Linear;
  glm::vec3 StartPos{70.0f, -81.0f, 0.0f};
  glm::vec3 EndPos{35.0f, -30.0f, 0.0f};

  void OnEnable() override { StartFingerGuideEffect(); }
  void OnDisable() override { StopFingerGuideEffect(); }

  void StartFingerGuideEffect();
  void StopFingerGuideEffect();
  // Finds (or makes) the hint's parts under this node and sorts them for the host's layer.
  void InitFinger();
  // Whether the stroke plays now.
  bool IsPlaying() const;
};
