#include "props/projectiles/TurtleShellBehaviour.h"

#include <algorithm>

#include "platform/Node.h"
#include "props/effects/PropControl.h"
#include "props/projectiles/TrackRunner.h"
#include "race/car/CarMove.h"
#include "race/track/RoadPath.h"

using namespace orvik;

PropType TurtleShellBehaviour::TipType() const {
  return shellType == ShellType::Red ? PropType::RedTurtleShell : PropType::GreenTurtleShell;
}

void TurtleShellBehaviour::Launch(float pathLen, float offset, float topSpeed) {
  const RoadPath* path = Path();
  CarMove* user = UserCar();
  if (!path || !user) {
    Recycle();
    return;
  }
  startLen = moveLen = pathLen;
  xOffset = offset;
  speed = user->speed;
  maxSpeed = topSpeed;
  selfTrans = GetNode().Handle();
  TrackRunner::PlaceAt(GetNode(), *path, pathLen, offset);
  isFlying = true;
}

void TurtleShellBehaviour::FixedUpdate() {
  if (!isFlying || EndedWithRace() || RacePaused()) return;
  const RoadPath* path = Path();
  if (!path) {
    Recycle();
    return;
  }
  const float dt = StepTime();
  speed = std::min(speed + acceleration, maxSpeed);
  moveLen += speed * dt;
  TrackRunner::Follow(GetNode(), *path, moveLen, xOffset, kTurnRate * dt);
  if (moveLen - startLen > maxLen) {
    isFlying = false;
    Recycle();
  }
}

void TurtleShellBehaviour::OnTriggerEnter(Node& other) {
  if (!isFlying) return;
  const Touched touched = Classify(other);
  const glm::vec3 blast = GetNode().WorldPosition() + glm::vec3(0.0f, 3.0f, 0.0f);
  if (touched.racer && touched.racer != selfPropControl) {
    PlayEffect("explosion", blast);
    propControl = touched.racer;
    touched.racer->TurtleShellHit();
    isFlying = false;
    // The player sees what struck even when the shield or immunity took it.
    if (touched.racer->isPlayer) touched.racer->ShowBeHitEvent.Invoke(TipType());
    if (UserIsPlayer()) ShowHitTip(TipType());
    Recycle();
  } else if (touched.traffic) {
    PlayEffect("explosion", blast);
    normalCar = touched.traffic;
    isFlying = false;
    WreckTraffic(*touched.traffic, false);
    Recycle();
  }
}
