/*
 * Poses one wheel from the car it sits under: OnEnable finds the CarMove among its parents, and
 * FixedUpdate turns that car's speed and lean into a local rotation. Without a car, or during a
 * pause, the wheel keeps its last pose.
 */
#include "race/car/PlayerWheelsRotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/Node.h"
#include "platform/World.h"
#include "race/car/CarMove.h"
#include "race/session/GameData.h"
#include "race/session/RaceStepOrder.h"

using namespace orvik;

void PlayerWheelsRotation::OnEnable() {
  mTran = GetNode().Handle();
  runCar = GetNode().GetComponentInParent<CarMove>();
}

int PlayerWheelsRotation::FixedPhase() const { return RaceStepOrder::Wheels; }

void PlayerWheelsRotation::FixedUpdate() {
  if (!runCar) return;
  if (const GameData* data = GameData::Instance(); data && data->IsPause()) return;
  const float dt = GetWorld().time.fixedDeltaTime;
  clamSpeed = std::clamp(runCar->speed, 0.0f, 20.0f);
  rotateX += runCar->speed * rotateDeltaX * dt;
  // One subtraction is enough while a step adds less than 360 degrees: speed 50 at the default 100
  // over 0.02 s adds 100.
  if (rotateX >= 360.0f) rotateX -= 360.0f;
  rotateY = runCar->yMaxRotate * rotateYPercent * std::min(1.0f, dt * rotateDeltaY);
  // Yaw applied over pitch, so the wheel steers about the car's up axis and rolls about its own.
  GetNode().localRotation = glm::angleAxis(glm::radians(rotateY), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(rotateX), glm::vec3(1, 0, 0));
}
