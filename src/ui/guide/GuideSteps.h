#pragma once
#include <string_view>

#include "shared/UIGuideType.h"
#include "ui/guide/UIGuideControllor.h"

namespace orvik {
class Input;
class Node;
}  // namespace orvik

// What each tutorial step is about: the real button it copies, where the hand points from,
// the keys that press it, what its press records in the profile and what it then does.
namespace GuideSteps {

// The real button a step copies, or null when the screen it belongs to does not show it
// (for the race's skill buttons, hidden before the level that opens them, their node all
// the same: the copy is how the player first meets them).
orvik::Node* Target(UIGuideType type);
DirectionType Hand(UIGuideType type);
// The keys (and, merged into them, the pad buttons) that press the copy: Enter presses the
// focused button everywhere, and a race button's own key presses its copy too.
bool KeysPress(UIGuideType type, const orvik::Input& input);
// The words under the copy telling which key presses it, on the desktop.
std::string_view KeyHint(UIGuideType type);
// What pressing the copy writes in the profile; a skipped step writes the same.
void Record(UIGuideType type);
// What the real button does, run once the overlay has closed.
void Act(UIGuideType type);
// A race step: the race waits while it is shown.
bool IsRaceStep(UIGuideType type);

}  // namespace GuideSteps
