#pragma once
#include <vector>

#include "platform/Component.h"

class CarMove;

// A bot at the player's steering buttons, for headless races, demos and balance runs. It
// plays like a decent player: it picks the lane with the least trouble in the next stretch of
// road — racing cars and traffic to steer round, coins, eggs and boxes to sweep up, and traffic
// to run into while the level asks for smashed cars and the kart would smash them — keeps to
// it, and presses the same LeftDown/RightDown buttons a player would, through PlayerCommands.
// When a timed race runs out it answers the revive offer with the offer's own buttons, in the
// first fixed step the offer shows, so a race ends (or goes on) the same way at any frame rate.
class AutoplayDriver : public orvik::Component {
 public:
  static constexpr float kLanes[] = {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f};
  static constexpr float kLookAhead = 45.0f;
  // Traffic is slow: it is seen from further off, so there is time to go round it.
  static constexpr float kTrafficLookAhead = 80.0f;
  static constexpr float kCarWidth = 5.0f;
  // A pick-up this close to a lane is in its way; each is worth this much cost taken off.
  static constexpr float kPickupReach = 3.5f;
  static constexpr float kPickupValue = 6.0f;

  void Awake() override;
  int FixedPhase() const override;
  void FixedUpdate() override;

  float TargetLane() const { return targetLane; }

  bool takeRevive = false;

 private:
  // Something in the stretch ahead: where it is across the road, how far it reaches either
  // side, and what going through it costs at that gap (negative for a pick-up).
  struct Thing {
    float offset;
    float halfWidth;
    float cost;
  };

  void SeeAhead(const CarMove& self);
  float LaneCost(const CarMove& self, float lane) const;
  void Press(bool left, bool right);
  void AnswerGuide();
  void AnswerReviveOffer();

  std::vector<Thing> ahead;
  float targetLane = 0.0f;
  bool holdingLeft = false;
  bool holdingRight = false;
  bool answeredOffer = false;
  // The tutorial step last pressed, by its showing's number: one press a showing.
  int answeredGuide = 0;
};
