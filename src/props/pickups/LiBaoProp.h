#pragma once
#include "props/pickups/PropsBase.h"

// The gift bag: shown at most once a race, only where the level offers its gift and never in
// the endless race. The player who takes it gets the offer's reward. The offer screen of the
// original game is not part of this one, so the reward comes at once, without pausing the
// race for a screen that would never close: a free rain of fly bombs ahead.
class LiBaoProp : public PropsBase {
 public:
  // Set by the first bag laid in a race; the race clears it when it starts.
  static inline bool isShow = false;

  void Init() override;
  void GetItem(PropControl* propCon) override;
  // The offer's reward, given to the player's car.
  void Complete(PropControl& player);
};
