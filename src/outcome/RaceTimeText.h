#pragma once
#include <string>

// Race times as the screens print them. The hundredths are counted from the time as the
// player reads it: a float such as 9.07 s sits a hair below 9.07, and truncating it as it
// stands would print 0:09:06.
namespace RaceTimeText {

// Whole hundredths of `seconds`, rounded down; a negative time counts as 0.
long long Hundredths(float seconds);
// Minutes (no padding), two-digit seconds and two-digit hundredths: 75.5 s is "1:15:50".
std::string SecondsToTimeStr(float seconds);
// Whole seconds and two-digit hundredths: 12.345 s is "12:34".
std::string SecondsAndHundredths(float seconds);

}  // namespace RaceTimeText
