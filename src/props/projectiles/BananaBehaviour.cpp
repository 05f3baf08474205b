/*
 * Lies in wait as a trigger until a racing car touches it, with a countdown that protects only its
 * user; traffic passes over it without effect.
 */
#include "props/projectiles/BananaBehaviour.h"

#include "props/effects/PropControl.h"

using namespace orvik;

// A pooled peel is used again, so each enabling restarts the countdown.
void BananaBehaviour::OnEnable() {
  isPlayerCanHit = false;
  safeLeft = kSafeTime;
}

void BananaBehaviour::FixedUpdate() {
  // EndedWithRace is asked first so that a peel whose countdown is over still leaves with the
  // race.
  if (EndedWithRace() || isPlayerCanHit || RacePaused()) return;
  safeLeft -= StepTime();
  if (safeLeft <= 0.0f) isPlayerCanHit = true;
}

void BananaBehaviour::OnTriggerEnter(Node& other) {
  const Touched touched = Classify(other);
  if (!touched.racer) return;
  if (touched.racer == selfPropControl && !isPlayerCanHit) return;
  propControl = touched.racer;
  touched.racer->SlipHit();
  if (UserIsPlayer()) ShowHitTip(PropType::BananaPeel);
  Recycle();
}
