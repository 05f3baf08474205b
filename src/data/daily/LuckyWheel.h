#pragma once
#include <optional>
#include <vector>

namespace orvik {
class RandomStream;
}

// The lucky wheel's rules: a few free spins a day, each after a waiting time that grows with
// the spins already used, and a prize drawn by weight. The counters belong to a calendar day of
// the local clock and start again on the first look of a later day.
namespace LuckyWheel {

// Score charged per spin, as far as the player holds it: it stops at 0.
inline constexpr int turnPrice = 20000;
// Degrees of wheel rotation per sector; sector k lies at k × 45 degrees.
inline constexpr float perAwardAngle = 45.0f;

struct Allowance {
  int TotalTime = 0;      // spins a day
  int leftUseTime = 0;    // spins used today
  int intervalSecond = 0; // the wait before the next spin
  int leftSecond = 0;     // seconds still to wait; 0 when a spin is ready
  bool isCanTurnplate = false;
  bool noTurnToday = false;
};

// Reads (and on a new day resets) the day's counters at the device clock's now.
Allowance InitTimeRecover();
// Uses one of the day's spins: counts it, restarts the waiting time and charges the score.
// False, changing nothing, when no spin is ready; a spin paid for by a watched video
// (`rewarded`) is always ready.
bool ConsumeSpin(bool rewarded = false);

// The weights of the wheel's sectors, guarded: entries past the wheel's sectors are dropped
// and negative ones count as 0, each with a log line; a wheel of only zero weights gives an
// empty list (it cannot spin).
std::vector<int> SectorWeights();
// The sector a draw from `random` picks by weight: the first i whose running sum reaches a
// uniform draw from 1 to the sum. Nothing for an empty or all-zero list.
std::optional<int> CreateAwardId(const std::vector<int>& weights, orvik::RandomStream& random);
// The same pick for a given draw (1 … the sum).
std::optional<int> AwardIdForDraw(const std::vector<int>& weights, int temp_id);

}  // namespace LuckyWheel

// The main screen's wheel badge: 1 while a free spin is ready, else 0.
int TurnplateBadgeCount();
