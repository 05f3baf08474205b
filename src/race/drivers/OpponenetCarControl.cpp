/*
 * Steers a computer car by asking its CarMove for lane changes. Two triggers lead to
 * ChangeOffsetRand: the look-ahead rays of CheckForwadCar, and the timer in IERandomChangeOffset.
 * Both hold back while a change is under way, so one swerve is not replaced by another halfway.
 * Init must run first, as it finds the components and starts both the timer and the car.
 */
#include "race/drivers/OpponenetCarControl.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/RestartRoutine.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/session/RaceStepOrder.h"

using namespace orvik;

namespace {
const char* Word(bool value) { return value ? "True" : "False"; }
}  // namespace

int OpponenetCarControl::FixedPhase() const { return RaceStepOrder::Drivers; }

void OpponenetCarControl::Init() {
  selfTrans = GetNode().Handle();
  carMove = GetComponent<CarMove>();
  propCon = GetComponent<PropControl>();
  carParticleCon = GetComponent<CarParticleControl>();
  if (propCon) propCon->Init();
  if (carParticleCon) carParticleCon->Init();
  RestartRoutine(*this, "IERandomChangeOffset", IERandomChangeOffset());
  if (carMove) carMove->StartRun();
}

void OpponenetCarControl::FixedUpdate() { CheckForwadCar(); }

void OpponenetCarControl::CheckForwadCar() {
  if (++checkForwarCount < kLookAheadInterval) return;
  // Reset before the checks below, so a car found changing lanes waits another four steps for its
  // next look.
  checkForwarCount = 0;
  if (!carMove || carMove->isChangeXOffset) return;
  const Node& self = GetNode();
  const glm::vec3 origin = self.WorldPosition() + rayCheckUpOffset;
  const glm::vec3 forward = self.Forward();
  // The two rays run 0.7 to either side of the centre line, so a car only partly in the way is
  // noticed too.
  const glm::vec3 side = 0.7f * self.Right();
  const std::uint32_t cars = PhysicsLayers::Mask(PhysicsLayers::ItemCar);
  World& world = GetWorld();
  bool blocked = false;
  {
    // Both rays look at the same world: its placements are checked once for the two.
    const World::StillPlacements still(world);
    blocked = Physics::Raycast(world, origin - side, forward, kLookAheadDistance, cars) ||
              Physics::Raycast(world, origin + side, forward, kLookAheadDistance, cars);
  }
  if (blocked) ChangeOffsetRand();
}

void OpponenetCarControl::ChangeOffsetRand() {
  if (!carMove) return;
  const Node& self = GetNode();
  const glm::vec3 origin = self.WorldPosition() + rayCheckUpOffset;
  const glm::vec3 right = self.Right();
  World& world = GetWorld();
  const bool hitRight = Physics::Raycast(world, origin, right, kSideCheckDistance);
  const bool hitLeft = Physics::Raycast(world, origin, -right, kSideCheckDistance);
  RandomStream& random = Device::Rules();
  // Drawn even when both sides turn out blocked; moving the draw would shift the later numbers of
  // this random stream.
  const float step = static_cast<float>(random.Range(2, 5));
  float delta = 0.0f;
  // Positive offsets lie to the left, so a hit on the right adds: from offset 3 with a step of 4
  // the target is 7. With both sides blocked delta stays 0 and the car keeps its lane.
  if (hitRight && !hitLeft)
    delta = step;
  else if (hitLeft && !hitRight)
    delta = -step;
  else if (!hitLeft && !hitRight)
    delta = random.Value() > 0.5f ? step : -step;
  if (isDebug) Log::Info("checkOffsetRand ", Word(hitLeft), " ", Word(hitRight));
  if (delta != 0.0f) carMove->ChangeOffsetTo(carMove->xOffset + delta, false);
}

Routine OpponenetCarControl::IERandomChangeOffset() {
  co_await WaitForFixedSeconds{6.0f};
  for (;;) {
    // After the opening 6 seconds comes this wait of 3 to 6, so the first timed change falls 9 to
    // 12 seconds after Init.
    co_await WaitForFixedSeconds{Device::Rules().Range(3.0f, 6.0f)};
    if (carMove && !carMove->isChangeXOffset) ChangeOffsetRand();
  }
}
