#pragma once
#include <glm/vec3.hpp>

#include "props/projectiles/BehaviourBase.h"

// One bomb of the fly-bomb skill: it flies in a straight line from behind and above its user
// to a point on the track ahead in flyTime seconds of race time and blows up there, hurting
// every running car within effectRadius but its user.
class FlyBmobBehaviour : public BehaviourBase {
 public:
  bool isFlying = false;
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  float flyTime = 1.0f;
  // Race time flown so far; the flight stands still while the race is paused.
  float startTime = 0.0f;
  float effectRadius = 20.0f;
  CarMove* normalCar = nullptr;

  void Launch(const glm::vec3& start, const glm::vec3& end);
  void Explore();
  void FixedUpdate() override;
};
