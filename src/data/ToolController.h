#pragma once
#include <string>

// The price of a character's next step and the count of steps the player can pay for, the one
// rule the action button and the hint badges share: a character at level L pays the cost in its
// own row L, and one not yet owned (level 0) the cost in row 1, so row 1's cost both unlocks a
// character and takes it from level 1 to 2.
class ToolController {
 public:
  struct StepPrice {
    std::string currency;  // "Coin" or "Jewel" in a sound table
    int cost = 0;
  };

  static StepPrice GetStepPrice(int modelId);
  // Below its type's maximum level, so there is a step to take.
  static bool CanStepUp(int modelId);
  // For the hint badges: 1 when a character not yet owned can be unlocked (else 0); for an
  // owned one, how many steps in a row the player's coins and jewels pay for.
  static int GetTipCounnt(int modelId);
};
