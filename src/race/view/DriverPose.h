#pragma once
#include "platform/Component.h"

namespace orvik {
class Animator;
}

// Poses the code-made driver from its animator's state: leaning into a lane change, ducking on
// a speed-up, bouncing on a win, slumping on a loss, shaking on a crash. Only the look: the
// animator's states and triggers are the rules, this reads them.
class DriverPose : public orvik::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  orvik::Animator* animator = nullptr;
  float lean = 0.0f;
};
