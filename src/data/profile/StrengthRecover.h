#pragma once
#include <cstdint>
#include <string>

// Stamina: a race costs one point, and a point comes back every `recoverTime` seconds of the
// local clock up to `strengthRecoverLimit` (bought points may go past it). The profile keeps
// when a point last came back ("StrengthRecoverLT"), so points also come back while the game
// is closed.
//
// The clock is the player's to change. Recovery is credited only for time after the last
// credited moment, and that moment never moves back: turning the clock back gives nothing
// (the countdown starts afresh and the points come from play time alone), and turning it
// forward again pays only for the time that really passed, less what play time already paid.
class StrengthRecover {
 public:
  static constexpr int kRecoverTime = 300;
  static constexpr int kAddStrengthEachTime = 1;
  static constexpr int kStrengthRecoverLimit = 10;

  int recoverTime = kRecoverTime;
  int addStrengthEachTime = kAddStrengthEachTime;
  int strengthRecoverLimit = kStrengthRecoverLimit;
  // Seconds until the next point.
  int countDownTime = kRecoverTime;

  // Catches up with the clock: when the counter bar is made and on each return from the
  // background.
  void InitStrengthRecover();
  // After every change of the stamina count (the profile's StrengthChangeEvent).
  void CheckStrength(int strength);
  // One second of the countdown: at its end the points come back and it starts again.
  void StrengthRecoverCountDown();
  // The once-a-second countdown runs while stamina is below the limit.
  bool IsCountingDown() const { return countingDown; }

  // Minutes, ":" and two-digit seconds, minutes unpadded ("4:05"); below 0 reads as 0.
  static std::string SecondsToTimeStr(int sec);

  // The player's stamina points.
  static int Points();
  // One point to start a race; false, with nothing spent, without one. Leaving a full bar
  // starts the recovery from now, whether or not a counter bar is there to hear of it.
  static bool SpendOne();

 private:
  // Records `ticks` as the last credited moment, unless a later one is already recorded.
  static void CreditUpTo(std::int64_t ticks);
  static std::int64_t NowTicks();

  bool countingDown = false;
  // Set while InitStrengthRecover stores the points it credits: that change is its own.
  bool catchingUp = false;
};
