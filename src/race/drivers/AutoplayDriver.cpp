#include "race/drivers/AutoplayDriver.h"

#include <cmath>

#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/rules/CarManager.h"
#include "race/session/RaceStepOrder.h"

namespace {
// A lane must be this much clearer before the bot leaves the one it is in, so it does not
// wobble between two equal lanes.
constexpr float kSwitchMargin = 4.0f;
constexpr float kOnLane = 1.0f;
}  // namespace

int AutoplayDriver::FixedPhase() const { return RaceStepOrder::Drivers - 1; }

float AutoplayDriver::LaneCost(const CarMove& self, float lane) const {
  float cost = std::fabs(lane - self.xOffset) * 0.05f;
  if (const CarManager* manager = CarManager::Instance())
    for (const CarMove* other : manager->carMoveList) {
      if (!other || other == &self || !other->IsActiveAndEnabled()) continue;
      const float gap = other->moveLen - self.moveLen;
      if (gap <= 0.0f || gap > kLookAhead) continue;
      if (std::fabs(other->xOffset - lane) < kCarWidth) cost += kLookAhead - gap;
    }
  return cost;
}

void AutoplayDriver::Press(PlayerCarControl& player, bool left, bool right) {
  if (holdingLeft && !left) player.LeftUp();
  if (holdingRight && !right) player.RightUp();
  if (left && !holdingLeft) player.LeftDown();
  if (right && !holdingRight) player.RightDown();
  holdingLeft = left;
  holdingRight = right;
}

void AutoplayDriver::FixedUpdate() {
  PlayerCarControl* player = PlayerCarControl::Instance();
  if (!player || !player->carMove) return;
  const CarMove& car = *player->carMove;
  float best = targetLane, bestCost = LaneCost(car, targetLane) - kSwitchMargin;
  for (float lane : kLanes)
    if (const float cost = LaneCost(car, lane); cost < bestCost) {
      best = lane;
      bestCost = cost;
    }
  targetLane = best;
  // Positive offsets lie to the left of travel.
  Press(*player, car.xOffset < targetLane - kOnLane, car.xOffset > targetLane + kOnLane);
}
