#pragma once
#include "platform/Component.h"

// The keyboard and gamepad at the race's steering buttons: the keys and pad buttons bound to
// steering, and the stick past its dead zone, press and release LeftDown/LeftUp and
// RightDown/RightUp through PlayerCommands, exactly as fingers on the on-screen buttons do, so
// the steering rules stay those of the buttons.
class SteeringKeys : public orvik::Component {
 public:
  void Update() override;

 private:
  bool left = false;
  bool right = false;
};
