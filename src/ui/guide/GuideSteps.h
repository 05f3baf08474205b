#pragma once
#include <string>
#include <string_view>

#include "platform/InputBindings.h"
#include "shared/UIGuideType.h"
#include "ui/guide/UIGuideControllor.h"

class PlayerData;

namespace orvik {
class Input;
class Node;
}  // namespace orvik

// What each tutorial step is about: the real button it copies, where the hand points from,
// the keys that press it, what its press records in the profile and what it then does.
namespace GuideSteps {

// The real button a step copies, or null when the screen it belongs to does not show it
// (for the race display's buttons, some hidden until their lesson brings them in, their node
// all the same while the display shows: the copy is how the player first meets them).
orvik::Node* Target(UIGuideType type);
DirectionType Hand(UIGuideType type);
// The player's action that presses the real button: Confirm presses the focused button of a
// screen; a race button has its own action.
orvik::Action ActionOf(UIGuideType type);
// The bindings that press the copy: Confirm everywhere (the copy is the one button in focus)
// and the real button's own action.
bool KeysPress(UIGuideType type, const orvik::Input& input);
// "Left arrow or D-pad left": the action's bindings as the player has them, keys only or with
// the pad's buttons.
std::string BindingWords(orvik::Action action, bool keysOnly);
// The words under the copy telling what presses it.
std::string KeyHint(UIGuideType type);
// A tip's text with each "{Action}" (an action's name: {Left}, {FireProp}, {Confirm} …)
// replaced by the keys bound to it.
std::string WithBindings(std::string_view text);
// What pressing the copy writes in the profile; a skipped step writes the same.
void Record(UIGuideType type);
// What the real button does, run once the overlay has closed.
void Act(UIGuideType type);
// A race step: the race waits while it is shown.
bool IsRaceStep(UIGuideType type);
// The tutorial is under way: its last step, on the level detail of level 4, is still to come.
bool TutorialUnderWay();
// Marks every step done and the player no longer new, for walks of the screens the tutorial
// would cover first. The end of the tutorial is not recorded: what waits for it waits on.
void SkipTutorial(PlayerData& player);

}  // namespace GuideSteps
