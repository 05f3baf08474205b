#pragma once
#include "props/projectiles/TrackProjectile.h"

// A homing missile. It flies along the track, drifting into its target's lane, and once the
// target is within kHomingDistance it steers straight at the car; it blows up on its target
// (or, with no target, on the first traffic car it meets) and hurts every car within
// effectRadius but its user. Without a target it is spent after maxLen of track.
class MissileBehaviour : public TrackProjectile {
 public:
  static constexpr float kHomingDistance = 20.0f;
  static constexpr float kHomingRate = 40.0f;
  static constexpr float kTargetLaneRate = 10.0f;
  static constexpr float kOwnLaneRate = 8.0f;

  MissileBehaviour() : TrackProjectile(200.0f, 300.0f) {}

  float targetDistance = 0.0f;
  CarMove* targetCarMove = nullptr;
  float mOffset = 0.0f;
  float effectRadius = 5.0f;

  void Launch(float pathLen, float offset, CarMove* target, float laneOffset);
  void Explode();
  void FixedUpdate() override;
  void OnTriggerEnter(orvik::Node& other) override;

 private:
  // A target that left the race (eliminated, switched off) is let go: the missile flies on in
  // its lane and ends at its range.
  void DropLostTarget();
};
