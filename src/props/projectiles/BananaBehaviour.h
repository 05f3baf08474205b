#pragma once
#include "props/projectiles/BehaviourBase.h"

// A banana peel left on the road: the first racing car to drive over it slips. Its own user
// drives off it safely during the first kSafeTime seconds of race time.
class BananaBehaviour : public BehaviourBase {
 public:
  static constexpr float kSafeTime = 3.0f;

  bool isPlayerCanHit = false;

  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(orvik::Node& other) override;

 private:
  float safeLeft = 0.0f;
};
