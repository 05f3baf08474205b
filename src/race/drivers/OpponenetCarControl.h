#pragma once
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"

class CarMove;
class CarParticleControl;
class PropControl;

// A computer driver. It starts its car, looks ahead every 4th fixed step and swerves to a free
// side when a car is in the way, and changes lanes at random every few seconds. Pace is not its
// business: speed belongs to the car, the race manager's pacing and the props.
class OpponenetCarControl : public orvik::Component {
 public:
  static constexpr float kLookAheadDistance = 10.0f;
  static constexpr float kSideCheckDistance = 5.0f;
  static constexpr int kLookAheadInterval = 4;

  bool isDebug = false;
  orvik::NodeHandle selfTrans;
  CarMove* carMove = nullptr;
  PropControl* propCon = nullptr;
  CarParticleControl* carParticleCon = nullptr;
  glm::vec3 rayCheckUpOffset{0.0f, 0.8f, 0.0f};
  int checkForwarCount = 0;

  int FixedPhase() const override;
  void FixedUpdate() override;

  void Init();
  void CheckForwadCar();
  // A lane change of 2 to 4 units towards the free side (either side when both are free).
  void ChangeOffsetRand();
  orvik::Routine IERandomChangeOffset();
};
