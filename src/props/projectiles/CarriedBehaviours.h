#pragma once
#include "props/projectiles/BehaviourBase.h"

// A weapon carried on its user's car for waitTime seconds of race time: every racing car it
// touches (not its user) is hit, every traffic car it touches is blown off the road. Show
// starts or restarts its time; Hide takes it off early.
class CarriedBehaviour : public BehaviourBase {
 public:
  float waitTime = 0.0f;
  CarMove* normalCar = nullptr;

  void Show(float skillTime);
  void Hide();
  void FixedUpdate() override;
  void OnTriggerEnter(orvik::Node& other) override;

 protected:
  // The user's flag that says the weapon is on the car.
  virtual void SetCarried(bool carried) = 0;
  virtual void HitRacer(PropControl& victim) = 0;
  virtual void HitTraffic(CarMove& traffic);

 private:
  void End();
  bool counting = false;
};

// Fire balls circling the car: a touched car loses half its speed.
class FireBallBehaviour : public CarriedBehaviour {
 public:
  static constexpr float kRotateSpeed = 6.0f;
  float rotateSpeed = kRotateSpeed;

 protected:
  void SetCarried(bool carried) override;
  void HitRacer(PropControl& victim) override;
};

// Boxing gloves on the car: a touched car is stunned.
class GlovesBehaviour : public CarriedBehaviour {
 public:
  // Which glove struck last, for the punch's look.
  bool lastPunchLeft = false;

  // The punch burst beside the left or the right glove.
  void PlayParticle(bool leftGlove);

 protected:
  void SetCarried(bool carried) override;
  void HitRacer(PropControl& victim) override;
  void HitTraffic(CarMove& traffic) override;
};

// The grown car's body: a touched car is stunned.
class MushroomBehaviour : public CarriedBehaviour {
 public:
  void Launch(float skillTime) { Show(skillTime); }

 protected:
  void SetCarried(bool) override {}
  void HitRacer(PropControl& victim) override;
};
