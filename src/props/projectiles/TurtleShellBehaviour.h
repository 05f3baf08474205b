#pragma once
#include "platform/NodeHandle.h"
#include "props/projectiles/TrackProjectile.h"

// A turtle shell sliding ahead along the track in the lane it was launched in, speeding up to
// maxSpeed. The first racing car it meets (not its user) takes a shell hit; a traffic car is
// blown off the road. It is spent after maxLen of track.
class TurtleShellBehaviour : public TrackProjectile {
 public:
  enum class ShellType { Green = 0, Red = 1 };

  TurtleShellBehaviour() : TrackProjectile(0.0f, 400.0f) {}

  ShellType shellType = ShellType::Green;
  // The spinning shell model, if the pooled object has one.
  orvik::NodeHandle shellTrans;

  void Launch(float pathLen, float offset, float topSpeed);
  void FixedUpdate() override;
  void OnTriggerEnter(orvik::Node& other) override;

  PropType TipType() const;
};
