#pragma once
#include "shared/UISceneModuleType.h"

// The two ways out of a race that the race screens offer.
namespace RaceExit {

// Reloads the race. With `costsStamina` the retry takes one stamina point and does nothing
// when the player has none (the stamina offer is not part of this build). True when the race
// reloads.
bool Retry(bool costsStamina);
// Back to the menu scene, which opens `module` on arrival.
void ToMenu(UISceneModuleType module);
// Back to the menu on the level map, with the level detail of `level` open.
void ToLevelInfo(int level);

}  // namespace RaceExit
