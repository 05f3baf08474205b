#pragma once
#include "platform/Component.h"

class CarMove;
class PlayerCarControl;

// A bot at the player's steering buttons, for headless races, demos and balance runs. It
// plays like a decent player: it picks the lane with the least traffic in the next stretch of
// road, keeps to it, and presses the same LeftDown/RightDown buttons a player would.
class AutoplayDriver : public orvik::Component {
 public:
  static constexpr float kLanes[] = {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f};
  static constexpr float kLookAhead = 45.0f;
  static constexpr float kCarWidth = 5.0f;

  int FixedPhase() const override;
  void FixedUpdate() override;

  float TargetLane() const { return targetLane; }

 private:
  float LaneCost(const CarMove& self, float lane) const;
  void Press(PlayerCarControl& player, bool left, bool right);

  float targetLane = 0.0f;
  bool holdingLeft = false;
  bool holdingRight = false;
};
