#pragma once
#include "shared/GameGuideStep.h"

class MainInterfaceControllor;

// When the screens open a tutorial step: each screen calls its entry here at the moment the
// step may come, and the rules of the tutorial (the player's level, the steps still pending,
// today's sign-in) decide whether it does.
namespace GuideTriggers {

// The main screen has opened: the race button for a new player, the upgrade at level 3, the
// next character at level 4. A player back on the main screen in the middle of the first
// levels is pointed at the race button again, so a tutorial left half-way goes on.
void OnMainInterfaceShow(MainInterfaceControllor& main);
// Today's sign-in has closed over the main screen: the steps that waited for it.
void OnSignInClosed();
// The level map opened the level detail on its own: the first race of a new player.
void OnLevelInfoOpenedFromMap();
// The level detail has opened: its start button at levels 2 and 4.
void OnLevelInfoShow();
// The character screen has opened on `modelIndex`, whose upgrade level is `modelLevel`.
void OnCharacterDetailShow(int modelIndex, int modelLevel);
// The character screen has closed over the main screen.
void OnCharacterDetailClosed();
// The revive offer has opened; true when its tutorial step is shown.
bool OnRebornShow();
// The star gifts of a won race have closed, or there were none: the results' buttons.
void OnResultsReady(int finishedLevel);
// The frame after a fixed step that opened a step from the race's rules: draws it, unless it
// was pressed already.
void DrawOpenedStep();
// The player's car has reached a tutorial mark on the road.
void OnGuideItem(GameGuideStep step);
// A prop has been held for long on an early level: the race waits for it to be fired.
void OnPropHeldTooLong();

}  // namespace GuideTriggers
