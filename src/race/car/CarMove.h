#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "data/profile/PlayerDataChangeHandler.h"
#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"

class AnimatorManager;
class CarParticleControl;
class MechaAnimatorManager;
class PropControl;
class RoadPath;

namespace orvik {
class Collider;
class Node;
class Rigidbody;
}  // namespace orvik

// What the chase camera shows for the player's car. The car only records it; the camera reads
// it each fixed step.
struct CarCameraCue {
  bool speedLines = false;
  // A new shake is asked for each time shakeCount grows.
  int shakeCount = 0;
  float shakeTime = 0.0f;
  float shakeStrength = 0.0f;
};

// One car on the track. A car never steers freely: its place is a length along the track path
// (moveLen, growing across laps) and a sideways offset (xOffset), which changes only through
// lateral moves towards a target. Each fixed step it advances at its own speed, turns its nose
// towards a point 25 units ahead plus a drift angle while a lateral move accelerates, counts
// laps and notices when it has covered the race distance. It also resolves contacts with other
// cars and carries the disturbed states that props inflict, which stop it for a while.
//
// Drivers only set the steering flags or ask for lateral moves; props only call the operations
// here. The car never draws: effects, wheel spin and poses are state that views read.
class CarMove : public orvik::Component {
 public:
  enum class CarType { PlayerCar = 0, OpponentCar = 1, NormalCar = 2 };
  // Every car object carries this tag and sits on the physics layer of the same name.
  static constexpr const char* kCarTag = "ItemCar";

  int carId = 0;
  bool isPlayer = false;
  // Development aid: on the next frame put the car back at startPosLen.
  bool applyStartPos = false;
  orvik::NodeHandle carTransform;
  float startPosLen = 0.0f;
  float xOffset = 0.0f;
  CarType carType = CarType::NormalCar;
  float explodeSpeed = 10.0f;
  PropControl* propCon = nullptr;
  CarParticleControl* carParticleCon = nullptr;
  AnimatorManager* animManager = nullptr;
  MechaAnimatorManager* mechaAnimManager = nullptr;
  float speed = 1.0f;
  float acceleration = 0.1f;
  float maxSpeed = 30.0f;
  float origMaxSpeed = 30.0f;
  bool isFinish = false;
  float runningTime = 0.0f;
  // runningTime counted in fixed steps, so that it does not drift as a sum of deltas would.
  long long runningSteps = 0;
  float moveLen = 0.0f;
  bool isTurnLeft = false;
  bool isTurnRight = false;
  float yMaxRotate = 0.0f;
  bool isRunning = false;
  int circleCount = 0;
  float minXOffset = -18.0f;
  float maxXOffset = 18.0f;
  // The track; StartRun takes the race's own unless one was given.
  const RoadPath* roadPath = nullptr;
  orvik::NodeHandle selfTrans;
  glm::vec3 prePos{0.0f};
  orvik::Rigidbody* rigidBody = nullptr;
  bool isLefting = false;
  bool isRighting = false;
  float leftRightChange = 0.6f;
  static constexpr float rotateTimeScale = 8.0f;
  static constexpr float speedUpLimit = 75.0f;
  float changeAngle = 0.0f;
  float maxChangeAngle = 40.0f;
  glm::vec3 forwarCenterPos{0.0f};
  glm::vec3 curCenterPos{0.0f};
  glm::vec3 preCenterPos{0.0f};
  float turnSpeed = 20.0f;
  float turnSpeedAcc = 3.0f;
  float turnSpeedMin = 30.0f;
  float turnSpeedMax = 100.0f;
  glm::vec3 curCenterMoveDir{0.0f};
  glm::vec3 carMoveDir{0.0f, 0.0f, 1.0f};
  glm::quat curMoveQua{1.0f, 0.0f, 0.0f, 0.0f};
  bool isPreShowDriftingEffect = false;
  CarMove* otherCar = nullptr;
  bool isChangeXOffset = false;
  float targetOffset = 0.0f;
  float targetOffsetEnd = 0.0f;
  float changeSpeed = 0.0f;
  float changeSpeedAcc = 1.0f;
  float maxChangeSpeed = 25.0f;
  float minChangeSpeed = 5.0f;
  float explodeChangeSpeed = 35.0f;
  bool isLockChange = false;
  bool isChangeSpeedUp = false;
  float maxChangeSpeedUp = 25.0f;
  float maxChangeSpeedDown = 10.0f;
  glm::vec3 origPos{0.0f};
  glm::vec3 origVec{0.0f};
  bool isCarExplode = false;
  bool isSliping = false;
  bool isLighting = false;
  float vertigoTime = 0.0f;

  // The drifting sound of the player's car is playing.
  bool isPlayDriftSound = false;
  CarCameraCue cameraCue;
  // Raised on a traffic car when the player's car smashes it (the traffic car pays its coins).
  PlayerDataChangeHandler<CarMove*> SmashedByPlayerEvent;

  int FixedPhase() const override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(orvik::Node& other) override;

  void SetDataById(int id);
  void StartRun();
  float SetMaxSpeed();
  // The top speed's share while a speed-up runs, the fastest any car goes.
  static constexpr float kSpeedUpFactor = 2.5f;
  // The routines of the car that can run at once: its blast, slip, stun and, for a traffic
  // car, the end of its flight off the road (one more while one restarts).
  void AddRoutineNeeds(orvik::RoutineNeeds& needs);
  void ChangeOffsetTo(float target, bool isLock);
  bool IsInvincible() const;
  // Running into a traffic car now would smash it rather than be thrown back by it.
  bool SmashesTraffic() const;
  void ExplodeCar();
  void CarExplode();
  void CarSlip();
  void CarLighting(float skillTime);
  void CarVertigo(float skillTime);
  void MoveToNextPoint();
  void UpdateOffsetChange();
  void ShowDriftEffect();
  void HideDriftEffect();

  // The world point of a length and offset on this car's track.
  glm::vec3 PointAt(float len, float offset) const;

 private:
  void Steer();
  void UpdateSpeed();
  void TurnHeading(float dt);
  void SetHeading();
  void RearEnd();
  void SideContact();
  void SmashTrafficCar();
  void PlayContactEffect(const glm::vec3& worldPosition);
  void HideWheelEffects();
  orvik::Node& Self() const;

  orvik::Routine IEExplodeEnd(float startHeight);
  orvik::Routine IECarExplode(glm::vec3 lift);
  orvik::Routine IECarSlip();
  orvik::Routine IECarVertigo();
};
