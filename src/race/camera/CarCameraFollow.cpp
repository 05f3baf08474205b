#include "race/camera/CarCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/Device.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/SceneRenderer.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/session/GameController.h"
#include "race/session/RaceStepOrder.h"
#include "ui/modules/GameUIManager.h"

using namespace orvik;

namespace {
constexpr float kFlightDegreesPerSecond = 50.0f;
constexpr float kFlightStartHeight = 10.0f;
constexpr float kFlightStartPitch = 20.0f;
// The flight's circle uses this for pi, so its points land where the race has always put them.
constexpr float kFlightPi = 3.14f;

glm::quat FromEuler(glm::vec3 degrees) {
  const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

// Degrees 0 … 360 of a horizontal heading, 0 along +Z and 90 along +X.
float YawOf(glm::vec3 direction) {
  const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
  return yaw < 0.0f ? yaw + 360.0f : yaw;
}
}  // namespace

void CarCameraFollow::Awake() { RegisterInstance(this); }

void CarCameraFollow::OnDestroy() { UnregisterInstance(this); }

int CarCameraFollow::FixedPhase() const { return RaceStepOrder::Wheels + 5; }

void CarCameraFollow::Start() {
  if (PlayerCarControl* player = PlayerCarControl::Instance()) {
    target = player->GetNode().Handle();
    carMove = player->carMove;
    propCon = player->propCon;
  }
  isStartRun = false;
  if (GameController* controller = GameController::Instance())
    controller->startAnimation = [this] { ShowStartAnim(); };
}

float CarCameraFollow::StartAngleForYaw(float yaw) {
  const float base = std::fabs(std::fmod(yaw, 180.0f) - 90.0f) > 80.0f ? yaw + 90.0f : yaw - 90.0f;
  return std::trunc(base / 10.0f) * 10.0f;
}

float CarCameraFollow::GetPositionX(float degrees) const {
  return center.x + r * std::cos(degrees * kFlightPi / 180.0f);
}

float CarCameraFollow::GetPositionZ(float degrees) const {
  return center.z + r * std::sin(degrees * kFlightPi / 180.0f);
}

void CarCameraFollow::Place(glm::vec3 position, glm::vec3 eulerDegrees) {
  GetNode().SetWorldPosition(position);
  GetNode().SetWorldRotation(FromEuler(eulerDegrees));
}

void CarCameraFollow::ShowStartAnim() {
  Node* car = GetWorld().Get(target);
  if (!car) {
    // No car to fly round: hand straight over to the countdown so the race can start.
    isStartRun = true;
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowModule(UISceneModuleType::GameSkill);
    return;
  }
  r = std::fabs(distance);
  center = car->WorldPosition() + glm::vec3(0.0f, height, 0.0f);
  startAngle = StartAngleForYaw(YawOf(car->Forward()));
  endAngle = startAngle + 180.0f;
  curAngle = startAngle;
  turnAngle = 0.0f;
  sHeight = kFlightStartHeight;
  sAngle = kFlightStartPitch;
  xHeight = kFlightStartHeight - center.y;
  xAngle = kFlightStartPitch - angle;
  percent = 0.0f;
  Place({GetPositionX(curAngle), sHeight, GetPositionZ(curAngle)}, {sAngle, 270.0f - curAngle, 0.0f});
  StopRoutine("IEStartAnim");
  StartRoutine("IEStartAnim", IEStartAnim());
}

Routine CarCameraFollow::IEStartAnim() {
  co_await WaitForFixedSeconds{0.2f};
  isStartAnim = true;
}

void CarCameraFollow::FixedUpdate() {
  if (isStartAnim)
    FlyStep();
  else
    Follow();
}

void CarCameraFollow::FlyStep() {
  turnAngle = std::min(turnAngle + GetWorld().time.fixedDeltaTime * kFlightDegreesPerSecond, 180.0f);
  percent = std::min(turnAngle / 180.0f, 1.0f);
  curAngle = startAngle + turnAngle;
  cHeight = sHeight - xHeight * percent;
  cAngle = sAngle - xAngle * percent;
  Place({GetPositionX(curAngle), cHeight, GetPositionZ(curAngle)}, {cAngle, 270.0f - curAngle, 0.0f});
  if (turnAngle >= 180.0f) {
    isStartAnim = false;
    isStartRun = true;
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowModule(UISceneModuleType::GameSkill);
  }
}

void CarCameraFollow::Follow() {
  Node* car = GetWorld().Get(target);
  if (isEndAnim || !isStartRun || !car) return;
  if (carMove && (carMove->isCarExplode || carMove->isSliping || carMove->isLighting)) return;
  const glm::vec3 direction = carMove ? carMove->carMoveDir : car->Forward();
  if (direction == glm::vec3(0.0f)) {
    SetupStartPos();
    return;
  }
  targetVec = glm::normalize(direction);
  targetVec.y = 0.0f;
  targetPos = car->WorldPosition() + targetVec * distance + glm::vec3(0.0f, height, 0.0f);
  // The follow is a fixed-step motion like the car's, and is drawn blended the same way, so
  // its lag is the same at any frame rate.
  const float smooth = GetWorld().time.fixedDeltaTime;
  Node& self = GetNode();
  posCamera = glm::mix(self.WorldPosition(), targetPos, std::clamp(followSpeed * smooth, 0.0f, 1.0f));
  self.SetWorldPosition(posCamera);
  if (shakeFlag)
    self.SetWorldPosition(posCamera + self.Right() * Device::Presentation().Range(-shakeValue, shakeValue));
  if (glm::dot(targetVec, targetVec) < 1e-12f) return;
  const float yaw = YawOf(targetVec);
  playerQua = FromEuler({0.0f, yaw, 0.0f});
  rotateCamera = {angle, yaw, 0.0f};
  self.SetWorldRotation(glm::slerp(self.WorldRotation(), FromEuler(rotateCamera), std::clamp(smooth * 5.0f, 0.0f, 1.0f)));
}

void CarCameraFollow::SetupStartPos() {
  Node* car = GetWorld().Get(target);
  if (!car) return;
  targetVec = car->Forward();
  targetVec.y = 0.0f;
  targetPos = car->WorldPosition() + targetVec * distance + glm::vec3(0.0f, height, 0.0f);
  const float yaw = glm::dot(targetVec, targetVec) > 1e-12f ? YawOf(targetVec) : 0.0f;
  Place(targetPos, {angle, yaw, 0.0f});
}

void CarCameraFollow::ActiveShake(float time, float value) {
  shakeTime = time;
  shakeValue = value;
  StopRoutine("ShakeCamera");
  StartRoutine("ShakeCamera", ShakeCamera());
}

Routine CarCameraFollow::ShakeCamera() {
  // The shake is applied by the fixed-step follow, so it is timed in fixed steps too: the same
  // hit shakes the same steps at any frame rate.
  shakeFlag = true;
  while (shakeTime > 0.0f) {
    co_await NextFixedStep{};
    shakeTime -= GetWorld().time.fixedDeltaTime;
  }
  shakeFlag = false;
}

void CarCameraFollow::TweenField(float& field, const char* id, float to, float seconds) {
  Tweens& tweens = GetWorld().GetTweens();
  tweens.Kill(id);
  tweens.Value(Handle(), field, to, seconds, [&field](float value) { field = value; }).SetId(id);
}

void CarCameraFollow::SetSpeedUp(bool isSpeedUp) {
  TweenField(followSpeed, "CameraFollowSpeed", isSpeedUp ? 10.0f : 20.0f, isSpeedUp ? 0.2f : 1.0f);
}

void CarCameraFollow::SetChangeBig(bool isChangeBig) {
  TweenField(angle, "CameraAngle", isChangeBig ? 15.0f : 10.0f, 0.3f);
  TweenField(distance, "CameraDistance", isChangeBig ? -15.1f : -12.1f, 0.3f);
  TweenField(height, "CameraHeight", isChangeBig ? 10.55f : 6.55f, 0.3f);
}

void CarCameraFollow::SetSpeedUpEffect(bool isShow) {
  if (Node* overlay = GetWorld().Get(SpeedUpEffectGO)) overlay->SetActive(isShow);
}

void CarCameraFollow::SetLightingEffect(bool isShow) {
  if (Node* overlay = GetWorld().Get(LightingEffectGO)) overlay->SetActive(isShow);
}

void CarCameraFollow::ChangeEulerAngles() { GetNode().SetWorldRotation(FromEuler({pAngle, 270.0f - curAngle, 0.0f})); }

void CameraEffect::Awake() { RegisterInstance(this); }

void CameraEffect::OnDestroy() { UnregisterInstance(this); }

void CameraEffect::LateUpdate() {
  CameraComponent* camera = GetComponent<CameraComponent>();
  if (!camera) return;
  const Renderer* renderer = CurrentRenderer();
  camera->radialBlur.enabled = isUse && renderer && renderer->SupportsRadialBlur();
  camera->radialBlur.centre = {centerX, centerY};
  // The blur reaches SampleDist of the way to the centre, softened by how many samples blend.
  camera->radialBlur.strength = SampleDist * SampleStrength * 0.4f;
}
