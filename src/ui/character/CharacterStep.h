#pragma once
#include <string>

// One step of a character: the unlock of one not yet owned (level 0 → 1) or an upgrade. Both
// the character screen and the summon screen take steps this way, with the price rule of
// ToolController.
namespace CharacterStep {

enum class Result {
  Done,     // paid and stored; newId is the character's id now
  Short,    // the player holds too little; nothing changed
  Refused,  // no step to take (already at the top level) or a price the game cannot charge
};

struct Outcome {
  Result result = Result::Refused;
  int newId = 0;
  std::string currency;  // of the price
  int missing = 0;       // Short: how much more is needed
};

Outcome Take(int modelId);

}  // namespace CharacterStep
