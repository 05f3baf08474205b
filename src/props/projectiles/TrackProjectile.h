#pragma once
#include "platform/NodeHandle.h"
#include "props/projectiles/BehaviourBase.h"

// A projectile that runs along the track at a length and lateral offset, speeding up by a
// fixed amount each step to its top speed, its nose turning smoothly to follow the track, and
// spent once it has covered maxLen: the missile's and the shells' way of flying.
class TrackProjectile : public BehaviourBase {
 public:
  static constexpr float kTurnRate = 10.0f;

  float xOffset = 0.0f;
  float moveLen = 0.0f;
  float speed = 1.0f;
  // Added once per fixed step, not scaled by time.
  float acceleration = 2.0f;
  float maxSpeed = 0.0f;
  bool isFlying = false;
  orvik::NodeHandle selfTrans;
  float maxLen = 0.0f;
  float startLen = 0.0f;
  // The traffic car last met.
  CarMove* normalCar = nullptr;

 protected:
  TrackProjectile(float topSpeed, float range) : maxSpeed(topSpeed), maxLen(range) {}
  // Starts at the user's speed; false (and back in the pool) without a user or a track.
  bool StartRun(float pathLen, float offset);
  // One step along the track; false when the range ran out and the projectile is back in
  // the pool.
  bool RunStep(float dt);
};
