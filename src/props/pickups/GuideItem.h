#pragma once
#include "props/pickups/ItemBase.h"
#include "shared/GameGuideStep.h"

// An invisible mark across the road of the first levels: the player's car reaching it stops
// the race and shows the tutorial's lesson for that stretch (steer, fire the prop, the fly
// bomb, the speed-up), when the player is at the level that teaches it. The player's touch
// uses it up either way; other cars pass through it.
class GuideItem : public ItemBase {
 public:
  static constexpr const char* kPrefabName = "GuideItem";

  GameGuideStep curStep = GameGuideStep::Left;

  void GetItem(PropControl* car) override;
};
