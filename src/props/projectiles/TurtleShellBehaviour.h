#pragma once
#include "platform/NodeHandle.h"
#include "props/projectiles/BehaviourBase.h"

// A turtle shell sliding ahead along the track in the lane it was launched in, speeding up to
// maxSpeed. The first racing car it meets (not its user) takes a shell hit; a traffic car is
// blown off the road. It is spent after maxLen of track.
class TurtleShellBehaviour : public BehaviourBase {
 public:
  enum class ShellType { Green = 0, Red = 1 };
  static constexpr float kTurnRate = 10.0f;

  ShellType shellType = ShellType::Green;
  float xOffset = 0.0f;
  float moveLen = 0.0f;
  float speed = 1.0f;
  // The spinning shell model, if the pooled object has one.
  orvik::NodeHandle shellTrans;
  bool isFlying = false;
  orvik::NodeHandle selfTrans;
  float maxLen = 400.0f;
  float startLen = 0.0f;
  float maxSpeed = 0.0f;
  float acceleration = 2.0f;
  CarMove* normalCar = nullptr;

  void Launch(float pathLen, float offset, float topSpeed);
  void FixedUpdate() override;
  void OnTriggerEnter(orvik::Node& other) override;

  PropType TipType() const;
};
