/*
 * Turns seconds into whole hundredths once and then splits that integer, so both text forms agree
 * on the rounding.
 */
#include "outcome/RaceTimeText.h"

#include <cmath>
#include <cstdio>

namespace {
// Far below a hundredth, far above the error of a float race time.
constexpr double kReadingTolerance = 1e-3;
}  // namespace

long long RaceTimeText::Hundredths(float seconds) {
  // Written as a negated comparison so that NaN also gives 0.
  if (!(seconds > 0.0f)) return 0;
  // The float 9.07 times 100 is about 906.99997; the tolerance lifts it past 907 before the floor.
  return static_cast<long long>(std::floor(static_cast<double>(seconds) * 100.0 + kReadingTolerance));
}

std::string RaceTimeText::SecondsToTimeStr(float seconds) {
  const long long hundredths = Hundredths(seconds);
  const long long whole = hundredths / 100;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 60, whole % 60, hundredths % 100);
  return text;
}

std::string RaceTimeText::SecondsAndHundredths(float seconds) {
  const long long hundredths = Hundredths(seconds);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld", hundredths / 100, hundredths % 100);
  return text;
}
