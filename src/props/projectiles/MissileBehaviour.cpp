/*
 * Carries a launched missile from its start to its blast. Launch hands the start to StartRun, and
 * each fixed step then either closes in on a near target or eases sideways and moves on along the
 * track through RunStep. A trigger hit leads to Explode, which ends the flight; isFlying guards
 * both callbacks.
 */
#include "props/projectiles/MissileBehaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Node.h"
#include "platform/Physics.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void MissileBehaviour::Launch(float pathLen, float offset, CarMove* target, float laneOffset) {
  mOffset = laneOffset;
  targetCarMove = target;
  StartRun(pathLen, offset);
}

void MissileBehaviour::DropLostTarget() {
  if (!targetCarMove || targetCarMove->GetNode().ActiveInHierarchy()) return;
  targetCarMove = nullptr;
  // Takes the present lane as the goal; otherwise the missile would swerve back to the lane given
  // at launch.
  mOffset = xOffset;
}

void MissileBehaviour::FixedUpdate() {
  if (!isFlying || EndedWithRace() || RacePaused()) return;
  const float dt = StepTime();
  DropLostTarget();
  if (targetCarMove) {
    Node& self = GetNode();
    const glm::vec3 from = self.WorldPosition();
    const glm::vec3 aim = targetCarMove->GetNode().WorldPosition();
    targetDistance = glm::distance(from, aim);
    if (targetDistance > 0.0f && targetDistance < kHomingDistance) {
      // At a step of 0.02 s this closes 0.8 of the gap; the cap of 1 stops a long step from
      // overshooting the car. RunStep is skipped here, so moveLen and the range count stand still.
      self.SetWorldPosition(from + (aim - from) * std::min(1.0f, kHomingRate * dt));
      return;
    }
  }
  const float lane = targetCarMove ? targetCarMove->xOffset : mOffset;
  const float rate = targetCarMove ? kTargetLaneRate : kOwnLaneRate;
  xOffset += (lane - xOffset) * std::min(1.0f, rate * dt);
  RunStep(dt);
}

void MissileBehaviour::OnTriggerEnter(Node& other) {
  if (!isFlying) return;
  const Touched touched = Classify(other);
  // With a target set, touching other cars or traffic does not set the missile off.
  if (touched.racer && targetCarMove && touched.racer->carMove == targetCarMove) {
    Explode();
  } else if (touched.traffic && !targetCarMove) {
    normalCar = touched.traffic;
    Explode();
  }
}

void MissileBehaviour::Explode() {
  // Cleared first, so a further trigger cannot set off a second blast.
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
