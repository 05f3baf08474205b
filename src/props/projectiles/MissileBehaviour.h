#pragma once
#include "platform/NodeHandle.h"
#include "props/projectiles/BehaviourBase.h"

// A homing missile. It flies along the track, drifting into its target's lane, and once the
// target is within kHomingDistance it steers straight at the car; it blows up on its target
// (or, with no target, on the first traffic car it meets) and hurts every car within
// effectRadius but its user. Without a target it is spent after maxLen of track.
class MissileBehaviour : public BehaviourBase {
 public:
  static constexpr float kHomingDistance = 20.0f;
  static constexpr float kHomingRate = 40.0f;
  static constexpr float kTargetLaneRate = 10.0f;
  static constexpr float kOwnLaneRate = 8.0f;
  static constexpr float kTurnRate = 10.0f;

  float xOffset = 0.0f;
  float moveLen = 0.0f;
  float speed = 1.0f;
  // Added once per fixed step, not scaled by time.
  float acceleration = 2.0f;
  float maxSpeed = 200.0f;
  bool isFlying = false;
  orvik::NodeHandle selfTrans;
  float maxLen = 300.0f;
  float startLen = 0.0f;
  float targetDistance = 0.0f;
  CarMove* targetCarMove = nullptr;
  float mOffset = 0.0f;
  float effectRadius = 5.0f;
  CarMove* normalCar = nullptr;

  void Launch(float pathLen, float offset, CarMove* target, float laneOffset);
  void Explode();
  void FixedUpdate() override;
  void OnTriggerEnter(orvik::Node& other) override;

 private:
  // A target that left the race (eliminated, switched off) is let go: the missile flies on in
  // its lane and ends at its range.
  void DropLostTarget();
  void FollowTrack(float dt);
};
