/*
 * Moves a mine up and down over the track in step with its thrower's progress, then deals the
 * blast. Launch sets the climb, FixedUpdate switches from climb to drop at maxHeight, and Explode
 * runs once the road is reached. Init must come before Launch, because the checks in the fixed
 * step need the user as well as the thrower.
 */
#include "props/projectiles/MineBehaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Node.h"
#include "platform/Physics.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/track/RoadPath.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void MineBehaviour::Launch(float pathLen, float offset, CarMove* thrower) {
  if (!thrower || !Path()) {
    Recycle();
    return;
  }
  moveLen = pathLen;
  xOffset = offset;
  targetCarMove = thrower;
  selfTrans = GetNode().Handle();
  isFlying = isFlyingUp = true;
  modelsShown = true;
  // The top is fixed at the throw and does not follow later slopes. The node is not moved here:
  // the climb starts from the height it already has.
  maxHeight = thrower->GetNode().WorldPosition().y + kClimb;
}

void MineBehaviour::FixedUpdate() {
  if (!isFlying || EndedWithRace() || RacePaused()) return;
  const RoadPath* path = Path();
  if (!path || !targetCarMove) {
    Recycle();
    return;
  }
  const float dt = StepTime();
  Node& self = GetNode();
  float height = self.WorldPosition().y;
  if (isFlyingUp) {
    // The thrower's progress replaces the pathLen given to Launch from the first step on, which
    // keeps the mine above the moving car.
    moveLen = targetCarMove->moveLen;
    height += upSpeed * dt;
    // With the thrower at height 0 the top is 50, so the models vanish at 35 on the way up and
    // return below 35 on the way down.
    if (height >= maxHeight - kHiddenBand) modelsShown = false;
    if (height >= maxHeight) isFlyingUp = false;
    targetPos = path->GetPointByLen(moveLen, xOffset);
    self.SetWorldPosition(glm::vec3(targetPos.x, height, targetPos.z));
    return;
  }
  // The landing point is worked out anew each step, so it keeps moving with the thrower until
  // impact; only the lane stays fixed.
  moveLen = targetCarMove->moveLen + kLandAhead;
  targetPos = path->GetPointByLen(moveLen, xOffset);
  roadHeight = targetPos.y;
  height -= upSpeed * dt;
  if (height < maxHeight - kHiddenBand) modelsShown = true;
  // The node is held at road level, while the test below uses the unclamped height, so a step that
  // would end under the road still explodes on it.
  self.SetWorldPosition(glm::vec3(targetPos.x, std::max(height, roadHeight), targetPos.z));
  if (height <= roadHeight) Explode();
}

void MineBehaviour::ShakeIfPlayerNear() const {
  PropControl* player = PropControl::PlayerProps();
  if (!player || !player->carMove || !targetCarMove) return;
  CarMove& car = *player->carMove;
  const float ahead = car.moveLen - targetCarMove->moveLen;
  const float fromThrower = glm::distance(GetNode().WorldPosition(), targetCarMove->GetNode().WorldPosition());
  // The player must be level with the thrower or up to 45 ahead, and the mine less than 50 from
  // the thrower. A player who threw it has an ahead of 0 and passes the first test.
  if (ahead < 0.0f || ahead > kShakeAhead || fromThrower >= kShakeDistance) return;
  car.cameraCue.shakeTime = 0.5f;
  car.cameraCue.shakeStrength = 1.0f;
  ++car.cameraCue.shakeCount;
}

void MineBehaviour::Explode() {
  isFlying = false;
  const glm::vec3 at = GetNode().WorldPosition();
  PlayEffect("FX_baozha02_hg", glm::vec3(at.x, roadHeight + 1.5f, at.z));
  ShakeIfPlayerNear();
  const bool byPlayer = UserIsPlayer();
  // Measured from road height, where the cars are. There is no check against the user, so the
  // thrower is hit too if within reach.
  for (Collider* collider : CarsWithin(glm::vec3(at.x, roadHeight, at.z), effectRadius)) {
    const Touched touched = Classify(collider->GetNode());
    if (touched.racer) {
      propControl = touched.racer;
      touched.racer->MineHit();
      if (byPlayer) ShowHitTip(PropType::Mine);
    } else if (touched.traffic) {
      normalCar = touched.traffic;
      WreckTraffic(*touched.traffic, false);
    }
  }
  if (byPlayer) AudioManger::Instance().PlaySound(SoundName::MissileExplode);
  Recycle();
}
