/*
 * Runs a shell along its lane until it meets a car or its range ends. Launch starts it,
 * FixedUpdate steps it, and a trigger hit ends it with an explosion and a return to the pool.
 */
#include "props/projectiles/TurtleShellBehaviour.h"

#include "platform/Node.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"

using namespace orvik;

PropType TurtleShellBehaviour::TipType() const {
  return shellType == ShellType::Red ? PropType::RedTurtleShell : PropType::GreenTurtleShell;
}

void TurtleShellBehaviour::Launch(float pathLen, float offset, float topSpeed) {
  // The constructor passes a top speed of 0, so each launch has to bring its own.
  maxSpeed = topSpeed;
  StartRun(pathLen, offset);
}

void TurtleShellBehaviour::FixedUpdate() {
  if (!isFlying || EndedWithRace() || RacePaused()) return;
  RunStep(StepTime());
}

void TurtleShellBehaviour::OnTriggerEnter(Node& other) {
  if (!isFlying) return;
  const Touched touched = Classify(other);
  const glm::vec3 blast = GetNode().WorldPosition() + glm::vec3(0.0f, 3.0f, 0.0f);
  if (touched.racer && touched.racer != selfPropControl) {
    PlayEffect("explosion", blast);
    propControl = touched.racer;
    touched.racer->TurtleShellHit();
    // Cleared before Recycle, so another trigger finds the shell already spent.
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
