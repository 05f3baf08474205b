#pragma once
#include "platform/Component.h"
#include "race/session/PlayerCommands.h"

class CarMove;
class PropControl;

// The bot's hand on the prop and skill buttons. It fires a held prop when it can do harm —
// a missile at once, a shell when a car is ahead in its reach, a peel or a mine when a car is
// close behind, carried weapons when a car is alongside — and lets nothing sit in the slot
// for long; it raises the shield when an armed opponent is close behind, bombs the road when
// the leaders are in reach and takes a speed-up to pass a car just ahead, each skill only while
// its stock holds one (it never spends the player's jewels). It presses the same
// buttons a player would (through PlayerCommands), on the fixed step, so a seed replays the
// same race.
class AutoplayProps : public orvik::Component {
 public:
  static constexpr float kHoldLimit = 6.0f;
  static constexpr float kShellReach = 150.0f;
  static constexpr float kCloseBehind = 60.0f;
  static constexpr float kAlongside = 12.0f;
  static constexpr float kLane = 3.0f;

  int FixedPhase() const override;
  void FixedUpdate() override;

 private:
  // The nearest car ahead (gap > 0) or behind (gap < 0) within `reach`, inside `lane` of the
  // player's offset; null when none.
  const CarMove* Nearest(const CarMove& self, float minGap, float maxGap, float lane) const;
  bool WantsToUse(const PropControl& props, const CarMove& self) const;
  void UseSkills(const PropControl& props, const CarMove& self) const;
  static void Press(PlayerCommand command);
  float held = 0.0f;
};
