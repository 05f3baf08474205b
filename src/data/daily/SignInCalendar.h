#pragma once
#include <string>
#include <vector>

#include "platform/Device.h"

// One reward of a sign-in day as granted and shown.
struct SignInGrant {
  std::string icon;
  std::string name;
  int count = 0;
};

// The seven-day sign-in cycle. A day is a rolling 24 hours from the last collection: a
// collection between one and two days after the last one continues the streak, a later one
// starts it again at day 1.
struct SignInCalendar {
  // The local time the calendar was read at.
  orvik::LocalTime nowTime{};
  // Days collected in the current cycle (0 … 7), as the profile holds them after this read.
  int SignInCount = 0;
  // Days, as a fraction, since the last collection (0 with none).
  double DeltaDay = 0.0;
  // Today's reward has already been collected.
  bool IsSignIn = false;

  // Reads the profile's "LastSignInDate" and "SignInTimes" at the device clock's now. A stored
  // date that does not read back starts the cycle afresh (with a log line). A clock turned back
  // before the last collection counts as the same day: nothing is given twice.
  static SignInCalendar Read();

  // The day of the cycle (1 … 7) the today card shows.
  int TodayDay() const;
  // Collects today's reward: stores the new count and the time, grants the day's rewards (into
  // `granted`, when given) and returns the day collected; 0, changing nothing, when today is
  // already collected.
  int Collect(std::vector<SignInGrant>* granted = nullptr);
};

namespace SignInRewards {
// Whether a character offer of `modelId` would give the character (the player owns no
// character of its type) rather than its fallback reward.
bool OffersCharacter(int modelId);
// Grants every entry of day `day` of the table (a reward id, or a character offer that gives
// its fallback reward when the player already owns that character) and lists what was given.
// Malformed entries are logged and skipped.
std::vector<SignInGrant> Grant(int day);
// "Congratulations：Coins x500、Jewels x5"
std::string Summary(const std::vector<SignInGrant>& grants);
}  // namespace SignInRewards

// The main screen's sign-in badge: 1 while today's reward can be collected, else 0.
int SignInBadgeCount();
