/*
 * Decides on the fixed step whether to press the player's prop and skill buttons, judging by the
 * gaps to other cars. FixedUpdate times how long the prop slot has been full and asks WantsToUse;
 * UseSkills then runs whether or not a prop is held. Both measure with Nearest. During a pause
 * nothing is pressed and the hold timer stands still.
 */
#include "race/drivers/AutoplayProps.h"

#include <cmath>

#include "outcome/display/GamePlayerUIControllor.h"
#include "platform/Node.h"
#include "platform/World.h"
#include "props/effects/PlayerSkills.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/session/PlayerCommands.h"

namespace {
// The autoplay bot's lanes lie at most 30 units apart, so at this width the gap alone decides.
constexpr float kAnyLane = 100.0f;
}  // namespace

int AutoplayProps::FixedPhase() const { return RaceStepOrder::Hands; }

// Gaps are signed, so the window picks the side: -60 to -3 finds cars behind, 5 to 150 cars ahead.
// If cars at -10 and 20 both fit, the one at -10 wins by absolute gap; on a tie the earlier in the
// list stays.
const CarMove* AutoplayProps::Nearest(const CarMove& self, float minGap, float maxGap, float lane) const {
  const CarManager* manager = CarManager::Instance();
  if (!manager) return nullptr;
  const CarMove* nearest = nullptr;
  float nearestGap = 0.0f;
  for (const CarMove* other : manager->carMoveList) {
    if (other == &self || !other->GetNode().ActiveInHierarchy()) continue;
    const float gap = other->moveLen - self.moveLen;
    if (gap < minGap || gap > maxGap || std::fabs(other->xOffset - self.xOffset) > lane) continue;
    if (nearest && std::fabs(gap) >= std::fabs(nearestGap)) continue;
    nearest = other;
    nearestGap = gap;
  }
  return nearest;
}

bool AutoplayProps::WantsToUse(const PropControl& props, const CarMove& self) const {
  if (held > kHoldLimit) return true;
  switch (static_cast<PropType>(props.curHavePropId)) {
    case PropType::GreenTurtleShell: return Nearest(self, 5.0f, kShellReach, kLane) != nullptr;
    case PropType::RedTurtleShell: return Nearest(self, 5.0f, kShellReach, 9.0f) != nullptr;
    case PropType::BananaPeel: return Nearest(self, -kCloseBehind, -3.0f, kLane) != nullptr;
    case PropType::Mine: return Nearest(self, 35.0f, 65.0f, kAnyLane) != nullptr;
    case PropType::FireBall:
    case PropType::Gloves:
    case PropType::Mushroom: return Nearest(self, -kAlongside, kAlongside * 2.0f, 8.0f) != nullptr;
    default: return true;
  }
}

// Only the buttons a player is shown: the skills wait for their level, and a new player's
// first race brings in the prop's button with its lesson.
void AutoplayProps::Press(PlayerCommand command) {
  if (GamePlayerUIControllor::Shows(command)) PlayerCommands::Press(command);
}

void AutoplayProps::UseSkills(const PropControl& props, const CarMove& self) const {
  const PlayerSkills* skills = PlayerSkills::Instance();
  if (!skills) return;
  // The bot keeps the player's jewels for characters: it fires a skill only from its stock.
  if (!props.isShield && skills->Stock(skills->shield) > 0) {
    // Looks back from 2 to 90 units. Only the nearest car is examined, so an unarmed one hides an
    // armed one further back.
    const CarMove* behind = Nearest(self, -kCloseBehind * 1.5f, -2.0f, kAnyLane);
    if (behind && behind->propCon && behind->propCon->curHavePropId != 0) Press(PlayerCommand::Shield);
  }
  if (skills->Stock(skills->flyBomb) > 0 && Nearest(self, 120.0f, 180.0f, kAnyLane)) Press(PlayerCommand::FlyBomb);
  if (!props.isSpeedUp && skills->Stock(skills->speedUp) > 0 && Nearest(self, 3.0f, 40.0f, kAnyLane))
    Press(PlayerCommand::SpeedUp);
}

void AutoplayProps::FixedUpdate() {
  const GameData* data = GameData::Instance();
  const PropControl* props = PropControl::PlayerProps();
  if (!data || data->IsPause() || !props || !props->carMove) return;
  const CarMove& self = *props->carMove;
  if (props->curHavePropId == 0) {
    held = 0.0f;
  } else {
    // Counts on while the prop is locked or its button hidden, so a prop held past the limit is
    // pressed as soon as both allow it.
    held += GetWorld().time.fixedDeltaTime;
    // Pressed in the race's own step, so the press acts in this step.
    if (!props->IsPropLocked() && GamePlayerUIControllor::Shows(PlayerCommand::UseProp) && WantsToUse(*props, self)) {
      PlayerCommands::Press(PlayerCommand::UseProp);
      held = 0.0f;
    }
  }
  UseSkills(*props, self);
}
