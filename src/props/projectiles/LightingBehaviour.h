#pragma once
#include "props/projectiles/BehaviourBase.h"

// The lightning bolt that rises behind the car that called it down; the strikes themselves
// are the caller's PropControl's.
class LightingBehaviour : public BehaviourBase {
 public:
  static constexpr float kRiseHeight = 15.0f;
  static constexpr float kRiseTime = 0.5f;

  void Show();
  void FixedUpdate() override;

 private:
  bool rising = false;
};
