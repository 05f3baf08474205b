/*
 * Decides when the wheel may spin and which sector wins. InitTimeRecover brings the day's counters
 * in the profile up to date and works out the wait; ConsumeSpin goes through it before it counts
 * and charges a spin. The draw is a separate half: SectorWeights prepares the list and
 * CreateAwardId draws from it, without checking or using up a spin, so the caller has to join the
 * two. Even a mere look at the allowance, such as the badge's, can write to the profile.
 */
#include "data/daily/LuckyWheel.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

#include "data/TimeTool.h"
#include "data/daily/CalendarDay.h"
#include "data/daily/TurnplateJsonData.h"
#include "data/profile/PlayerData.h"
#include "data/tables/TurnplateData.h"
#include "platform/Device.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

// The wait is restarted as well, so the first spin of a day is ready at once only if the first
// interval is 0.
void StartNewDay(PlayerData& profile) {
  profile.SetUseTurnplateTime(0);
  profile.SetLastTurnplateRecoverLT(Device::NowTicks());
  profile.SetLastTurnplateDate();
}

// The wait before spin `used` of a day. A list shorter than the spins a day goes on with its
// last entry; an empty one waits for nothing.
int WaitBefore(int used) {
  const std::vector<int> intervals = TurnplateJsonData::Instance().GetIntervalTime();
  if (intervals.empty()) {
    Log::Error("TurnplateJsonData: \"IntervalTime\" is empty; spins wait for nothing");
    return 0;
  }
  // With waits of 0, 60 and 120 seconds, a `used` of 1 gives 60 further down, while 3 or more
  // gives 120 here. The last valid index is size - 1, so equality already counts as past the end.
  if (used >= static_cast<int>(intervals.size())) {
    Log::Warning("TurnplateJsonData: \"IntervalTime\" has ", intervals.size(), " waits for spin ", used + 1,
                 "; its last wait is used");
    return std::max(0, intervals.back());
  }
  return std::max(0, intervals[used]);
}

}  // namespace

LuckyWheel::Allowance LuckyWheel::InitTimeRecover() {
  PlayerData& profile = PlayerData::Instance();
  const LocalTime now = Device::Now();
  const std::string stored = profile.GetLastTurnplateDate();
  const std::optional<LocalTime> last = TimeTool::TextToDateTime(stored);
  if (!stored.empty() && !last) Log::Warning("Turnplate: the stored day \"", stored, "\" does not read; a new day starts");
  if (!last || IsLaterDay(now, *last)) StartNewDay(profile);

  Allowance allowance;
  allowance.TotalTime = TurnplateJsonData::Instance().GetTotalTime();
  allowance.leftUseTime = profile.GetUseTurnplateTime();
  // Returning here leaves leftSecond at 0 although no spin is ready, so a caller must look at
  // noTurnToday or isCanTurnplate and not at the seconds alone.
  if (allowance.leftUseTime >= allowance.TotalTime) {
    allowance.noTurnToday = true;
    return allowance;
  }
  allowance.intervalSecond = WaitBefore(allowance.leftUseTime);
  std::int64_t recoverTick = profile.GetLastTurnplateRecoverLT();
  if (recoverTick > Device::NowTicks()) {
    // A clock turned back before the last spin: the wait starts again from now.
    recoverTick = Device::NowTicks();
    profile.SetLastTurnplateRecoverLT(recoverTick);
  }
  // Whole seconds, rounded down: 59.9 seconds into a wait of 60, elapsed is 59 and leftSecond 1,
  // so the spin does not open early.
  const std::int64_t elapsed = (Device::NowTicks() - recoverTick) / Device::kTicksPerSecond;
  if (elapsed >= allowance.intervalSecond)
    allowance.isCanTurnplate = true;
  else
    allowance.leftSecond = static_cast<int>(allowance.intervalSecond - elapsed);
  return allowance;
}

bool LuckyWheel::ConsumeSpin(bool rewarded) {
  // InitTimeRecover stands first so that it runs for a rewarded spin too. It must reset an old day
  // before the count goes up, or the spin would be added to the previous day's.
  if (!InitTimeRecover().isCanTurnplate && !rewarded) return false;
  PlayerData& profile = PlayerData::Instance();
  // A rewarded spin counts and is charged like a free one, so it lengthens the next wait to that
  // of the following entry and can take the count past TotalTime.
  profile.SetUseTurnplateTime(profile.GetUseTurnplateTime() + 1);
  profile.SetLastTurnplateRecoverLT(Device::NowTicks());
  const int score = profile.GetItemNum(PlayerData::ItemType::Score);
  // A score of 50000 is charged 20000, one of 15000 is charged 15000, and a score of 0 or less
  // nothing.
  const int charge = std::clamp(score, 0, turnPrice);
  if (charge > 0) profile.ReduceItemNum(PlayerData::ItemType::Score, charge);
  return true;
}

std::vector<int> LuckyWheel::SectorWeights() {
  std::vector<int> weights = TurnplateJsonData::Instance().GetProbability();
  const int sectors = TurnplateData::Instance().GetItemCount();
  if (static_cast<int>(weights.size()) > sectors) {
    Log::Warning("TurnplateJsonData: ", weights.size(), " weights for a wheel of ", sectors,
                 " sectors; the weights past the last sector are dropped");
    weights.resize(static_cast<std::size_t>(std::max(0, sectors)));
  }
  for (int& weight : weights)
    if (weight < 0) {
      Log::Warning("TurnplateJsonData: a negative weight ", weight, " counts as 0");
      weight = 0;
    }
  // The 0LL start makes the sum a long long, so large weights cannot overflow an int.
  if (std::accumulate(weights.begin(), weights.end(), 0LL) == 0) {
    Log::Error("Invalid background return probability: every weight of the wheel is 0; it cannot spin");
    weights.clear();
  }
  return weights;
}

// Weights of 10, 0 and 30 give sector 0 for draws 1 to 10 and sector 2 for 11 to 40. A zero weight
// does not raise the sum, so it cannot win as long as draws start at 1. A draw above the sum gives
// nothing.
std::optional<int> LuckyWheel::AwardIdForDraw(const std::vector<int>& weights, int temp_id) {
  long long sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += std::max(0, weights[i]);
    if (temp_id <= sum) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> LuckyWheel::CreateAwardId(const std::vector<int>& weights, RandomStream& random) {
  long long total = 0;
  for (int weight : weights) total += std::max(0, weight);
  // The upper limit is there because total + 1 below must still fit in an int.
  if (total <= 0 || total >= INT32_MAX) return std::nullopt;
  const int temp_id = random.Range(1, static_cast<int>(total) + 1);
  const std::optional<int> awardId = AwardIdForDraw(weights, temp_id);
  Log::Info("AwardId (0 - 7) :", awardId.value_or(-1), "  temp_id :", temp_id);
  return awardId;
}

int TurnplateBadgeCount() { return LuckyWheel::InitTimeRecover().isCanTurnplate ? 1 : 0; }
