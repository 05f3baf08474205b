#pragma once
#include <glm/vec3.hpp>

#include "platform/NodeHandle.h"
#include "props/projectiles/BehaviourBase.h"

// A mine thrown high over its user's car: it climbs above the user to maxHeight, out of sight
// near the top, then drops onto the track kLandAhead ahead of where the user is by then, in the
// lane of the throw, and blows up every car within effectRadius, its own thrower included.
class MineBehaviour : public BehaviourBase {
 public:
  static constexpr float kClimb = 50.0f;
  static constexpr float kLandAhead = 50.0f;
  // Within this of the top the mine is out of sight.
  static constexpr float kHiddenBand = 15.0f;
  static constexpr float kShakeAhead = 45.0f;
  static constexpr float kShakeDistance = 50.0f;

  float xOffset = 0.0f;
  float moveLen = 0.0f;
  float upSpeed = 100.0f;
  CarMove* targetCarMove = nullptr;
  bool isFlying = false;
  bool isFlyingUp = false;
  orvik::NodeHandle selfTrans;
  glm::vec3 targetPos{0.0f};
  float maxHeight = 0.0f;
  float roadHeight = 0.0f;
  float effectRadius = 20.0f;
  CarMove* normalCar = nullptr;

  // The models are hidden near the top of the throw.
  bool ModelsShown() const { return modelsShown; }

  void Launch(float pathLen, float offset, CarMove* thrower);
  void Explode();
  void FixedUpdate() override;

 private:
  void ShakeIfPlayerNear() const;
  bool modelsShown = true;
};
