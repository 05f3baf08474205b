/*
 * Flies a bomb along a straight line and turns its arrival into a blast. Launch sets the line and
 * the clock, FixedUpdate moves the node along it, and Explore deals the hits and recycles the
 * node.
 */
#include "props/projectiles/FlyBmobBehaviour.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/LookRotation.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void FlyBmobBehaviour::Launch(const glm::vec3& start, const glm::vec3& end) {
  startPos = start;
  endPos = end;
  flyTime = 1.0f;
  startTime = 0.0f;
  Node& self = GetNode();
  self.SetWorldPosition(start);
  self.SetWorldRotation(LookRotation(end - start));
  isFlying = true;
}

void FlyBmobBehaviour::FixedUpdate() {
  if (!isFlying || EndedWithRace() || RacePaused()) return;
  startTime += StepTime();
  // The cap makes the last step land exactly on endPos: with a flyTime of 1, a startTime of 0.25
  // is a quarter of the way, and 1.01 still gives 1.
  const float t = std::min(startTime / flyTime, 1.0f);
  Node& self = GetNode();
  self.SetWorldPosition(glm::mix(startPos, endPos, t));
  if (t >= 1.0f) Explore();
}

void FlyBmobBehaviour::Explore() {
  isFlying = false;
  const glm::vec3 at = GetNode().WorldPosition();
  PlayEffect("FX_baozha02_hg", at + glm::vec3(0.0f, 0.3f, 0.0f));
  AudioManger::Instance().PlaySound(SoundName::MissileExplode);
  for (Collider* collider : CarsWithin(at, effectRadius)) {
    const Touched touched = Classify(collider->GetNode());
    // Cars that are not running are passed over, racing and traffic alike, and so is the user.
    if (touched.racer && touched.racer != selfPropControl && touched.racer->carMove &&
        touched.racer->carMove->isRunning) {
      propControl = touched.racer;
      touched.racer->FlyBombHit();
    } else if (touched.traffic && touched.traffic->isRunning) {
      normalCar = touched.traffic;
      WreckTraffic(*touched.traffic, false);
    }
  }
  Recycle();
}
