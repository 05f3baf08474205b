#include "props/projectiles/MissileBehaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Node.h"
#include "platform/Physics.h"
#include "props/effects/PropControl.h"
#include "props/projectiles/TrackRunner.h"
#include "race/car/CarMove.h"
#include "race/track/RoadPath.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void MissileBehaviour::Launch(float pathLen, float offset, CarMove* target, float laneOffset) {
  const RoadPath* path = Path();
  CarMove* user = UserCar();
  if (!path || !user) {
    Recycle();
    return;
  }
  startLen = moveLen = pathLen;
  xOffset = offset;
  mOffset = laneOffset;
  speed = user->speed;
  targetCarMove = target;
  selfTrans = GetNode().Handle();
  TrackRunner::PlaceAt(GetNode(), *path, pathLen, offset);
  isFlying = true;
}

void MissileBehaviour::DropLostTarget() {
  if (!targetCarMove || targetCarMove->GetNode().ActiveInHierarchy()) return;
  targetCarMove = nullptr;
  mOffset = xOffset;
}

void MissileBehaviour::FixedUpdate() {
  if (!isFlying || EndedWithRace() || RacePaused()) return;
  const float dt = StepTime();
  DropLostTarget();
  Node& self = GetNode();
  if (targetCarMove) {
    const glm::vec3 aim = targetCarMove->GetNode().WorldPosition();
    targetDistance = glm::distance(self.WorldPosition(), aim);
    if (targetDistance > 0.0f && targetDistance < kHomingDistance) {
      const glm::vec3 from = self.WorldPosition();
      self.SetWorldPosition(from + (aim - from) * std::min(1.0f, kHomingRate * dt));
      return;
    }
  }
  FollowTrack(dt);
}

void MissileBehaviour::FollowTrack(float dt) {
  const RoadPath* path = Path();
  if (!path) {
    Recycle();
    return;
  }
  const float lane = targetCarMove ? targetCarMove->xOffset : mOffset;
  const float rate = targetCarMove ? kTargetLaneRate : kOwnLaneRate;
  xOffset += (lane - xOffset) * std::min(1.0f, rate * dt);
  speed = std::min(speed + acceleration, maxSpeed);
  moveLen += speed * dt;
  TrackRunner::Follow(GetNode(), *path, moveLen, xOffset, kTurnRate * dt);
  if (moveLen - startLen > maxLen) {
    isFlying = false;
    Recycle();
  }
}

void MissileBehaviour::OnTriggerEnter(Node& other) {
  if (!isFlying) return;
  const Touched touched = Classify(other);
  if (touched.racer && targetCarMove && touched.racer->carMove == targetCarMove) {
    Explode();
  } else if (touched.traffic && !targetCarMove) {
    normalCar = touched.traffic;
    Explode();
  }
}

void MissileBehaviour::Explode() {
  isFlying = false;
  const glm::vec3 center = GetNode().WorldPosition();
  PlayEffect("FX_daodan02_hg", center + glm::vec3(0.0f, 0.3f, 0.0f));
  const bool byPlayer = UserIsPlayer();
  for (Collider* collider : CarsWithin(center, effectRadius)) {
    const Touched touched = Classify(collider->GetNode());
    if (touched.racer && touched.racer != selfPropControl) {
      propControl = touched.racer;
      touched.racer->MissileHit();
      if (byPlayer) ShowHitTip(PropType::Missile);
    } else if (touched.traffic) {
      normalCar = touched.traffic;
      WreckTraffic(*touched.traffic, false);
    }
  }
  if (byPlayer) AudioManger::Instance().PlaySound(SoundName::MissileExplode);
  Recycle();
}
