#include "race/car/CarMove.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "data/tables/ModelData.h"
#include "platform/Log.h"
#include "platform/LookRotation.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/RestartRoutine.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "race/car/CarParticleControl.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/session/RaceStepOrder.h"
#include "race/track/RoadPath.h"
#include "race/track/RoadPathManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How far ahead on the path the nose looks.
constexpr float kLookAhead = 25.0f;
// Lateral speed limits switch at this forward speed.
constexpr float kFastSpeed = 45.0f;
// A held steering input stops this far inside an edge.
constexpr float kEdgeMargin = 0.5f;
// A thrown car somersaults once and a slipping car spins once: a full turn over the state.
constexpr float kExplodeSeconds = 0.4f;
constexpr float kExplodeTurnPerSecond = 360.0f / kExplodeSeconds;
constexpr float kSlipSeconds = 0.2f;
constexpr float kSlipTurnPerSecond = 360.0f / kSlipSeconds;

bool IsPaused() {
  const GameData* data = GameData::Instance();
  return data && data->IsPause();
}

void PlaySound(SoundName name) { AudioManger::Instance().PlaySound(name); }

}  // namespace

int CarMove::FixedPhase() const { return RaceStepOrder::Cars; }

Node& CarMove::Self() const { return GetNode(); }

glm::vec3 CarMove::PointAt(float len, float offset) const {
  return roadPath ? roadPath->GetPointByLen(len, offset) : glm::vec3(0.0f);
}

void CarMove::SetDataById(int id) {
  carId = id;
  ModelData& models = ModelData::Instance();
  if (isPlayer) {
    maxSpeed = origMaxSpeed = models.GetRunSpeed(id);
    acceleration = models.GetAcceleration(id);
  } else {
    maxSpeed = origMaxSpeed = models.GetOppRunSpeed(id);
    acceleration = models.GetOppAcceleration(id);
  }
}

void CarMove::StartRun() {
  Node& self = Self();
  propCon = GetComponent<PropControl>();
  carParticleCon = GetComponent<CarParticleControl>();
  rigidBody = GetComponent<Rigidbody>();
  if (Collider* collider = GetComponent<Collider>()) collider->isTrigger = true;
  if (const RoadPathManager* manager = RoadPathManager::Instance()) roadPath = &manager->Path();
  if (!roadPath || !roadPath->IsValid())
    Log::Error("CarMove on ", self.Name(), ": no track to drive on");

  moveLen = startPosLen;
  isRunning = true;
  circleCount = 1;
  selfTrans = self.Handle();
  if (rigidBody) {
    rigidBody->isKinematic = true;
    rigidBody->useGravity = false;
  }

  const glm::vec3 p0 = PointAt(startPosLen, xOffset);
  const glm::vec3 p1 = PointAt(startPosLen + 2.0f, xOffset);
  prePos = p0;
  self.SetWorldPosition(p0);
  self.SetWorldRotation(LookRotation(p1 - p0));
  curCenterPos = p1;
  preCenterPos = p0;
  curCenterMoveDir = p1 - p0;
}

void CarMove::Update() {
  if (!applyStartPos) return;
  applyStartPos = false;
  Self().SetWorldPosition(PointAt(startPosLen, xOffset));
}

void CarMove::FixedUpdate() {
  if (IsPaused()) return;
  const CarManager* manager = CarManager::Instance();
  const float totalPathLen = manager ? manager->totalPathLen : 0.0f;
  if (moveLen < totalPathLen) {
    if (!isFinish) runningTime = GetWorld().time.SecondsOf(++runningSteps);
  } else {
    isFinish = true;
  }
  if (!isRunning) return;
  Steer();
  UpdateSpeed();
  MoveToNextPoint();
  UpdateOffsetChange();
}

void CarMove::Steer() {
  if (isTurnRight) {
    if (xOffset > minXOffset + kEdgeMargin) {
      ChangeOffsetTo(xOffset - leftRightChange, false);
      if (yMaxRotate < 45.0f) yMaxRotate += 5.0f;
    }
  } else if (isTurnLeft) {
    if (xOffset < maxXOffset - kEdgeMargin) {
      ChangeOffsetTo(xOffset + leftRightChange, false);
      if (yMaxRotate > -45.0f) yMaxRotate -= 5.0f;
    }
  } else if (yMaxRotate > 0.0f) {
    yMaxRotate -= 3.0f;
  } else if (yMaxRotate < 0.0f) {
    yMaxRotate += 3.0f;
  }
}

void CarMove::UpdateSpeed() {
  if (speed <= maxSpeed) {
    speed = std::min(speed + acceleration, maxSpeed);
  } else {
    speed = std::max(speed - 3.0f * acceleration, maxSpeed);
  }
}

void CarMove::MoveToNextPoint() {
  const float dt = GetWorld().time.fixedDeltaTime;
  Node& self = Self();
  moveLen += speed * dt;
  const glm::vec3 position = PointAt(moveLen, xOffset);
  self.SetWorldPosition(position);
  forwarCenterPos = PointAt(moveLen + kLookAhead, 0.0f);
  curCenterPos = PointAt(moveLen, 0.0f);
  curCenterMoveDir = forwarCenterPos - curCenterPos;
  const glm::vec3 ahead = PointAt(moveLen + kLookAhead, xOffset) - prePos;
  if (glm::dot(ahead, ahead) > 0.0f) carMoveDir = glm::normalize(ahead);
  prePos = position;
  TurnHeading(dt);
  if (roadPath && moveLen > static_cast<float>(circleCount) * roadPath->pathLen) ++circleCount;
}

void CarMove::TurnHeading(float dt) {
  const float turn = turnSpeed * dt;
  if (isChangeXOffset && isChangeSpeedUp) {
    changeAngle += isLefting ? -turn : turn;
    changeAngle = std::clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
    turnSpeed = std::min(turnSpeed + turnSpeedAcc, turnSpeedMax);
    SetHeading();
    ShowDriftEffect();
  } else if (std::fabs(changeAngle) > turn) {
    changeAngle += changeAngle <= 0.0f ? turn : -turn;
    changeAngle = std::clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
    SetHeading();
    HideDriftEffect();
  } else {
    changeAngle = 0.0f;
    turnSpeed = turnSpeedMin;
    Node& self = Self();
    const float t = std::clamp(dt * rotateTimeScale, 0.0f, 1.0f);
    const glm::vec3 forward = self.Forward();
    self.SetWorldRotation(LookRotation(forward + (carMoveDir - forward) * t));
  }
}

void CarMove::SetHeading() {
  // Yaw is added about the world's up axis: positive turns the nose right.
  curMoveQua = glm::angleAxis(glm::radians(changeAngle), kUp) * LookRotation(carMoveDir);
  Self().SetWorldRotation(curMoveQua);
}

void CarMove::ChangeOffsetTo(float target, bool isLock) {
  if (isLockChange) return;
  isChangeXOffset = true;
  targetOffset = std::clamp(target, minXOffset, maxXOffset);
  const float end = xOffset < target ? target + 0.04f : target - 0.04f;
  targetOffsetEnd = std::clamp(end, minXOffset, maxXOffset);
  isLockChange = isLock;
  isChangeSpeedUp = true;
}

void CarMove::UpdateOffsetChange() {
  if (!isChangeXOffset) return;
  const float dt = GetWorld().time.fixedDeltaTime;
  maxChangeSpeed = speed < kFastSpeed ? maxChangeSpeedDown : maxChangeSpeedUp;
  const float reach = changeSpeed * dt;
  if (isChangeSpeedUp && std::fabs(targetOffset - xOffset) <= reach) isChangeSpeedUp = false;
  if (!isChangeSpeedUp && std::fabs(targetOffsetEnd - xOffset) <= reach) {
    isChangeXOffset = isLockChange = isLefting = isRighting = false;
    changeSpeed = 0.0f;
    return;
  }
  if (isLockChange) {
    changeSpeed = explodeChangeSpeed;
  } else if (isChangeSpeedUp) {
    changeSpeed = std::min(changeSpeed + changeSpeedAcc, maxChangeSpeed);
  } else {
    changeSpeed = std::max(changeSpeed - changeSpeedAcc, minChangeSpeed);
  }
  const float step = changeSpeed * dt;
  if (xOffset < targetOffsetEnd) {
    xOffset += step;
    isLefting = true;
    isRighting = false;
  } else {
    xOffset -= step;
    isLefting = false;
    isRighting = true;
  }
}

float CarMove::SetMaxSpeed() {
  float multiplier = 1.0f;
  if (propCon) {
    if (propCon->isSpeedUp)
      multiplier = kSpeedUpFactor;
    else if (propCon->isShapeShift || propCon->isSpeedAdd || propCon->isMushroom)
      multiplier = 1.5f;
  }
  maxSpeed = origMaxSpeed * multiplier;
  if (isPlayer) cameraCue.speedLines = maxSpeed > origMaxSpeed;
  return maxSpeed;
}

bool CarMove::IsInvincible() const {
  return propCon &&
         (propCon->isShapeShift || propCon->isMushroom || propCon->isSpeedUp || propCon->isShield);
}

bool CarMove::SmashesTraffic() const { return IsInvincible() || std::fabs(speed - maxSpeed) < 0.1f; }

void CarMove::ShowDriftEffect() {
  if (!isPlayer || !carParticleCon) return;
  const float angle = std::fabs(changeAngle);
  if (angle > 15.0f && !isCarExplode && !isSliping) {
    carParticleCon->ShowSpark();
    carParticleCon->AimSparks(curCenterMoveDir);
  }
  if (angle > maxChangeAngle - 10.0f) {
    carParticleCon->ShowTrace();
    carParticleCon->AimTraces(-curCenterMoveDir);
    if (!(propCon && propCon->isShapeShift) && !isPlayDriftSound) {
      PlaySound(SoundName::Drifting);
      isPlayDriftSound = true;
    }
    cameraCue.speedLines = true;
  }
}

void CarMove::HideDriftEffect() {
  if (!isPlayer || !carParticleCon) return;
  HideWheelEffects();
  if (isPlayDriftSound) {
    AudioManger::Instance().StopSound(SoundName::Drifting);
    isPlayDriftSound = false;
  }
  if (!(propCon && (propCon->isSpeedAdd || propCon->isSpeedUp))) cameraCue.speedLines = false;
}

void CarMove::HideWheelEffects() {
  if (!carParticleCon) return;
  carParticleCon->HideSpark();
  carParticleCon->HideTrace();
}

void CarMove::OnTriggerEnter(Node& other) {
  if (other.tag != kCarTag) return;
  CarMove* touched = other.GetComponent<CarMove>();
  if (!touched || !isRunning) return;
  otherCar = touched;
  if (otherCar->moveLen - moveLen > 1.0f)
    RearEnd();
  else
    SideContact();
}

void CarMove::RearEnd() {
  Node& self = Self();
  const bool trafficAhead = otherCar->carType == CarType::NormalCar;
  if (trafficAhead && SmashesTraffic()) {
    otherCar->ExplodeCar();
    // Only an invincible car keeps its speed through the wreck.
    if (!IsInvincible()) speed *= 0.8f;
    SmashTrafficCar();
  } else {
    otherCar->speed += 20.0f;
    if (!IsInvincible()) speed = otherCar->speed * 0.6f;
    ChangeOffsetTo(xOffset < otherCar->xOffset ? xOffset - 2.0f : xOffset + 2.0f, true);
    if (isPlayer) {
      if (GameData* data = GameData::Instance()) data->SetCrashCount(data->crashCount() + 1);
      PlaySound(SoundName::CarCrash);
    } else if (otherCar->isPlayer) {
      PlaySound(SoundName::CarCrash);
    }
  }
  PlayContactEffect(self.WorldPosition() + 3.0f * self.Forward() + self.Up());
}

void CarMove::SmashTrafficCar() {
  if (!isPlayer) return;
  PlaySound(SoundName::CarCrashFly);
  if (GameData* data = GameData::Instance()) data->SetCrashCarCount(data->crashCarCount() + 1);
  otherCar->SmashedByPlayerEvent.Invoke(this);
}

void CarMove::SideContact() {
  Node& self = Self();
  const float step = IsInvincible() ? 3.3f : 2.0f;
  if (xOffset < otherCar->xOffset) {
    ChangeOffsetTo(xOffset - step, true);
    PlayContactEffect(self.WorldPosition() - 1.8f * self.Right() + self.Up());
  } else if (xOffset > otherCar->xOffset) {
    ChangeOffsetTo(xOffset + step, true);
    PlayContactEffect(self.WorldPosition() + 1.8f * self.Right() + self.Up());
  }
}

void CarMove::PlayContactEffect(const glm::vec3& worldPosition) {
  if (carParticleCon) carParticleCon->PlaySceneEffect("explosion", worldPosition);
}

void CarMove::ExplodeCar() {
  isRunning = false;
  Node& self = Self();
  if (rigidBody) {
    rigidBody->useGravity = true;
    rigidBody->mass = 100.0f;
    rigidBody->isKinematic = false;
    rigidBody->AddExplosionForce(30.0f, self.WorldPosition() + self.Forward(), 2.0f, 3.0f,
                                 Rigidbody::ForceMode::VelocityChange);
    rigidBody->AddForce(self.Forward() * 70.0f, Rigidbody::ForceMode::VelocityChange);
  }
  RestartRoutine(*this, "IEExplodeEnd", IEExplodeEnd(self.WorldPosition().y));
}

Routine CarMove::IEExplodeEnd(float startHeight) {
  // The flight is physics, which moves in fixed steps; so does its end check.
  const float dt = GetWorld().time.fixedDeltaTime;
  for (float left = 2.0f; left > 0.0f; left -= dt) {
    const float height = Self().WorldPosition().y;
    if (height < startHeight || height > startHeight + 40.0f) {
      Self().SetActive(false);
      co_return;
    }
    co_await NextFixedStep{};
  }
  Self().SetActive(false);
  if (rigidBody) {
    rigidBody->useGravity = false;
    rigidBody->isKinematic = true;
  }
}

void CarMove::CarExplode() {
  Node& self = Self();
  if (!self.ActiveInHierarchy()) return;
  speed = 0.0f;
  // A second blast while the car is still in the air keeps the first one's landing place.
  if (!isCarExplode) {
    origPos = self.WorldPosition();
    origVec = self.Forward();
  }
  isRunning = false;
  isCarExplode = true;
  RestartRoutine(*this, "IECarExplode", IECarExplode(glm::vec3(0.0f, isPlayer ? 5.0f : 8.0f, 0.0f)));
  HideWheelEffects();
  if (isPlayer) {
    cameraCue.shakeTime = 0.5f;
    cameraCue.shakeStrength = 1.0f;
    ++cameraCue.shakeCount;
  }
}

Routine CarMove::IECarExplode(glm::vec3 lift) {
  Node& self = Self();
  self.SetWorldPosition(origPos + lift);
  const float dt = GetWorld().time.fixedDeltaTime;
  for (long long step = GetWorld().time.StepsIn(kExplodeSeconds); step > 0; --step) {
    self.SetWorldRotation(glm::angleAxis(glm::radians(kExplodeTurnPerSecond * dt), self.Right()) *
                          self.WorldRotation());
    co_await NextFixedStep{};
  }
  self.SetWorldPosition(origPos);
  self.SetWorldRotation(LookRotation(origVec));
  isRunning = true;
  isCarExplode = false;
}

void CarMove::CarSlip() {
  if (!Self().ActiveInHierarchy()) return;
  speed = 0.0f;
  isRunning = false;
  isSliping = true;
  RestartRoutine(*this, "IECarSlip", IECarSlip());
  HideWheelEffects();
}

Routine CarMove::IECarSlip() {
  const NodeHandle model = propCon && propCon->carTrans ? propCon->carTrans : carTransform;
  World& world = GetWorld();
  const float dt = world.time.fixedDeltaTime;
  for (long long step = world.time.StepsIn(kSlipSeconds); step > 0; --step) {
    if (Node* spun = world.Get(model))
      spun->SetWorldRotation(glm::angleAxis(glm::radians(kSlipTurnPerSecond * dt), kUp) * spun->WorldRotation());
    co_await NextFixedStep{};
  }
  if (Node* spun = world.Get(model)) spun->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  isRunning = true;
  isSliping = false;
}

void CarMove::CarLighting(float skillTime) {
  if (!Self().ActiveInHierarchy()) return;
  if (carParticleCon) carParticleCon->PlayParticle(CarParticleType::Lighting, true, 2.0f);
  CarVertigo(skillTime);
}

void CarMove::CarVertigo(float skillTime) {
  if (isPlayer) PlaySound(SoundName::Stun);
  vertigoTime = skillTime;
  speed = 0.0f;
  isRunning = false;
  isLighting = true;
  if (carParticleCon) carParticleCon->PlayParticle(CarParticleType::Vertigo, true, 1.5f);
  RestartRoutine(*this, "IECarVertigo", IECarVertigo());
}

void CarMove::AddRoutineNeeds(RoutineNeeds& needs) {
  needs.Add(IEExplodeEnd(0.0f), 1);
  needs.Add(IECarExplode(glm::vec3(0.0f)), 1);
  needs.Add(IECarSlip(), 1);
  needs.Add(IECarVertigo(), 2);
}

Routine CarMove::IECarVertigo() {
  while (vertigoTime > 0.0f) {
    co_await NextFixedStep{};
    vertigoTime -= GetWorld().time.fixedDeltaTime;
  }
  isRunning = true;
  isLighting = false;
}
