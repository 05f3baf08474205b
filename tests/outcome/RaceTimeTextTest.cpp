/*
 * Checks two ways of printing the same seconds: with minutes split off, and as whole seconds with
 * hundredths.
 */
#include "outcome/RaceTimeText.h"

#include <gtest/gtest.h>

namespace {

TEST(RaceTimeTextTest, TimesPrintAsThePlayerReadsThem) {
  struct Case {
    float seconds;
    const char* race;
    const char* left;
  };
  // A part of a hundredth is dropped, so 12.345 ends in 34, yet 9.07, which a float stores
  // slightly low, must still end in 07. Negative times print as zero, and minutes run past 59
  // without an hour field.
  for (const Case& c : {Case{9.07f, "0:09:07", "9:07"}, Case{75.5f, "1:15:50", "75:50"},
                        Case{12.345f, "0:12:34", "12:34"}, Case{0.0f, "0:00:00", "0:00"},
                        Case{-0.4f, "0:00:00", "0:00"}, Case{599.99f, "9:59:99", "599:99"},
                        Case{3600.0f, "60:00:00", "3600:00"}}) {
    EXPECT_EQ(RaceTimeText::SecondsToTimeStr(c.seconds), c.race) << c.seconds;
    EXPECT_EQ(RaceTimeText::SecondsAndHundredths(c.seconds), c.left) << c.seconds;
  }
}

}  // namespace
