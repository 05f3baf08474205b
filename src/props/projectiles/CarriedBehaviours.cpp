/*
 * Runs the weapons that stay on their user's car for a time. Show starts the clock and raises the
 * user's flag through SetCarried, the fixed step counts down, and touches are passed to HitRacer
 * or HitTraffic while the clock runs. Each way of ending lowers the flag again, so the user is not
 * left marked as armed.
 */
#include "props/projectiles/CarriedBehaviours.h"

#include "platform/Node.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void CarriedBehaviour::Show(float skillTime) {
  GetNode().SetActive(true);
  waitTime = skillTime;
  counting = true;
  SetCarried(true);
  // A time of zero or less ends the weapon within this call: the flag goes up and down again and
  // the node is recycled.
  if (waitTime <= 0.0f) End();
}

void CarriedBehaviour::Hide() { End(); }

void CarriedBehaviour::End() {
  counting = false;
  SetCarried(false);
  Recycle();
}

void CarriedBehaviour::FixedUpdate() {
  if (!counting) return;
  // EndedWithRace has already recycled the node, so only the clock and the flag are left to clear;
  // End would recycle it again.
  if (EndedWithRace()) {
    counting = false;
    SetCarried(false);
    return;
  }
  if (RacePaused()) return;
  waitTime -= StepTime();
  if (waitTime <= 0.0f) End();
}

void CarriedBehaviour::OnTriggerEnter(Node& other) {
  if (!counting) return;
  const Touched touched = Classify(other);
  // Touching the user falls through both branches, since Classify leaves traffic null for a racing
  // car.
  if (touched.racer && touched.racer != selfPropControl) {
    propControl = touched.racer;
    HitRacer(*touched.racer);
  } else if (touched.traffic) {
    normalCar = touched.traffic;
    HitTraffic(*touched.traffic);
  }
}

void CarriedBehaviour::HitTraffic(CarMove& traffic) { WreckTraffic(traffic, true); }

void FireBallBehaviour::SetCarried(bool carried) {
  if (selfPropControl) selfPropControl->isFireBall = carried;
}

void FireBallBehaviour::HitRacer(PropControl& victim) {
  victim.FireBallHit();
  ShowHitTip(PropType::FireBall);
}

void GlovesBehaviour::SetCarried(bool carried) {
  if (selfPropControl) selfPropControl->isGlove = carried;
}

void GlovesBehaviour::PlayParticle(bool leftGlove) {
  lastPunchLeft = leftGlove;
  const Node& self = GetNode();
  const glm::vec3 side = 3.0f * self.Right();
  PlayEffect("explosion", self.WorldPosition() + (leftGlove ? side : -side) + self.Up());
}

void GlovesBehaviour::HitRacer(PropControl& victim) {
  victim.GlovesHit();
  // The hit above counts for any user; sound, burst and tip are only for the player's display.
  if (!UserIsPlayer()) return;
  AudioManger::Instance().PlaySound(SoundName::Bang);
  // The larger xOffset decides the glove: a user at 2 and a victim at -1 pass true, the reverse
  // passes false.
  if (victim.carMove && UserCar()) PlayParticle(UserCar()->xOffset > victim.carMove->xOffset);
  ShowHitTip(PropType::Gloves);
}

void GlovesBehaviour::HitTraffic(CarMove& traffic) {
  if (UserIsPlayer()) {
    if (UserCar()) PlayParticle(UserCar()->xOffset > traffic.xOffset);
    ShowHitTip(PropType::Gloves);
  }
  WreckTraffic(traffic, true);
}

void MushroomBehaviour::HitRacer(PropControl& victim) {
  victim.MushroomHit();
  if (UserIsPlayer()) ShowHitTip(PropType::Mushroom);
}
