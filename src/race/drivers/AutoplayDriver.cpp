#include "race/drivers/AutoplayDriver.h"

#include <cmath>

#include "outcome/display/GamePlayerUIControllor.h"
#include "outcome/results/MissionBoard.h"
#include "outcome/revive/GameRebornControllor.h"
#include "platform/Node.h"
#include "platform/World.h"
#include "props/pickups/GuideItem.h"
#include "props/pickups/ItemBase.h"
#include "props/placement/CreatePropManager.h"
#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/rules/CarManager.h"
#include "race/session/PlayerCommands.h"
#include "ui/guide/GuideSteps.h"
#include "ui/guide/UIGuideControllor.h"

using namespace orvik;

namespace {
// A lane must be this much clearer before the bot leaves the one it is in, so it does not
// wobble between two equal lanes.
constexpr float kSwitchMargin = 4.0f;
constexpr float kOnLane = 1.0f;
// Running into traffic below top speed is a shove and a big loss of speed.
constexpr float kTrafficWeight = 2.0f;
constexpr std::size_t kReservedThings = 256;
}  // namespace

void AutoplayDriver::Awake() { ahead.reserve(kReservedThings); }

int AutoplayDriver::FixedPhase() const { return RaceStepOrder::Hands; }

void AutoplayDriver::SeeAhead(const CarMove& self) {
  ahead.clear();
  if (const CarManager* manager = CarManager::Instance())
    for (const CarMove* other : manager->carMoveList) {
      if (!other || other == &self || !other->IsActiveAndEnabled()) continue;
      const float gap = other->moveLen - self.moveLen;
      if (gap > 0.0f && gap <= kLookAhead) ahead.push_back({other->xOffset, kCarWidth, kLookAhead - gap});
    }
  const CreatePropManager* items = CreatePropManager::Instance();
  if (!items) return;
  const World& world = GetWorld();
  // A level that asks for smashed traffic turns a car the kart would smash into a target.
  const MissionBoard* missions = MissionBoard::Instance();
  const bool hunting = missions && missions->IsOpen(MissionType::CrashCar) && self.SmashesTraffic();
  for (const CreatePropManager::LaidItem& item : items->usingItemContentList) {
    // Most of what is laid lies past the look-ahead: a pick-up's place along the road says so
    // before its nodes are looked through. Traffic moves, so a car is asked where it is.
    const float gap = item.pathZ - self.moveLen;
    if (!item.isCar && (gap <= 0.0f || gap > kLookAhead)) continue;
    const Node* node = world.Get(item.selfTrans);
    // A tutorial mark spans the road: nothing to steer for.
    if (!node || !node->ActiveInHierarchy() || (item.authored && item.authored->prefabName == GuideItem::kPrefabName)) continue;
    if (item.isCar) {
      const CarMove* car = node->GetComponent<CarMove>();
      if (!car || !car->isRunning) continue;
      const float carGap = car->moveLen - self.moveLen;
      if (carGap > 0.0f && carGap <= kTrafficLookAhead)
        ahead.push_back({car->xOffset, kCarWidth, (hunting ? -kTrafficWeight : kTrafficWeight) * (kTrafficLookAhead - carGap)});
      continue;
    }
    // A taken box hides its trigger until it is back.
    const Node* trigger = node->Find(ItemBase::kTriggerName);
    if (trigger && trigger->ActiveSelf()) ahead.push_back({item.authored->pos.x, kPickupReach, -kPickupValue});
  }
}

float AutoplayDriver::LaneCost(const CarMove& self, float lane) const {
  float cost = std::fabs(lane - self.xOffset) * 0.05f;
  for (const Thing& thing : ahead)
    if (std::fabs(thing.offset - lane) < thing.halfWidth) cost += thing.cost;
  return cost;
}

void AutoplayDriver::Press(bool left, bool right) {
  // Only the buttons a player is shown: a new player's first race brings them in one by one.
  left = left && GamePlayerUIControllor::Shows(PlayerCommand::LeftDown);
  right = right && GamePlayerUIControllor::Shows(PlayerCommand::RightDown);
  if (holdingLeft && !left) PlayerCommands::Press(PlayerCommand::LeftUp);
  if (holdingRight && !right) PlayerCommands::Press(PlayerCommand::RightUp);
  if (left && !holdingLeft) PlayerCommands::Press(PlayerCommand::LeftDown);
  if (right && !holdingRight) PlayerCommands::Press(PlayerCommand::RightDown);
  holdingLeft = left;
  holdingRight = right;
}

// The race's tutorial steps are pressed as they come, in the fixed step they show in; the
// revive's only when the bot takes revives (the press revives). The results' steps are the
// script's to press.
void AutoplayDriver::AnswerGuide() {
  const UIGuideControllor* guide = UIGuideControllor::Instance();
  if (!guide || !guide->IsShowing() || answeredGuide == guide->ShownSerial()) return;
  const UIGuideType step = guide->ShownStep();
  const bool revive = step == UIGuideType::GameRebornGuide && takeRevive;
  if (!GuideSteps::IsRaceStep(step) && !revive) return;
  answeredGuide = guide->ShownSerial();
  // The offer is answered by this press.
  if (revive) answeredOffer = true;
  PlayerCommands::Press(PlayerCommand::PressGuide);
}

void AutoplayDriver::AnswerReviveOffer() {
  const GameRebornControllor* offer = GameRebornControllor::Instance();
  if (!offer || !offer->GetNode().ActiveSelf()) {
    answeredOffer = false;
    return;
  }
  // Once per offer: a revive it cannot pay for leaves the offer open, and nothing changes
  // while the race waits on it, so pressing again would only fill the race's record.
  if (answeredOffer) return;
  answeredOffer = true;
  PlayerCommands::Press(takeRevive ? PlayerCommand::TakeRevive : PlayerCommand::GiveUpRevive);
}

void AutoplayDriver::FixedUpdate() {
  AnswerGuide();
  AnswerReviveOffer();
  PlayerCarControl* player = PlayerCarControl::Instance();
  if (!player || !player->carMove) return;
  const CarMove& car = *player->carMove;
  SeeAhead(car);
  float best = targetLane, bestCost = LaneCost(car, targetLane) - kSwitchMargin;
  for (float lane : kLanes)
    if (const float cost = LaneCost(car, lane); cost < bestCost) {
      best = lane;
      bestCost = cost;
    }
  targetLane = best;
  // Positive offsets lie to the left of travel.
  Press(car.xOffset < targetLane - kOnLane, car.xOffset > targetLane + kOnLane);
}
