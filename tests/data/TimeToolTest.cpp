/*
 * Checks the conversions between timestamp text, calendar fields and date text, in both directions
 * and with bad input.
 */
#include "data/TimeTool.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace orvik;
using namespace orvik::test;

TEST(TimeToolTest, TimestampsCountLocalSeconds) {
  // The expected 12:51:30 is the UTC reading, so these values hold only where local time has no
  // offset. Weekdays count from Sunday as 0, which makes this Wednesday 3.
  LocalTime time = TimeTool::TimestampToDateTime("1714567890");
  EXPECT_EQ(time.year, 2024);
  EXPECT_EQ(time.month, 5);
  EXPECT_EQ(time.day, 1);
  EXPECT_EQ(time.hour, 12);
  EXPECT_EQ(time.minute, 51);
  EXPECT_EQ(time.second, 30);
  EXPECT_EQ(time.dayOfWeek, 3);
  EXPECT_EQ(TimeTool::DateTimeToTimestamp(time), 1714567890);
  EXPECT_EQ(TimeTool::DateTimeToTimestamp(TimeTool::TimestampToDateTime("-1")), -1);
  EXPECT_EQ(TimeTool::TimestampToDateTime("-1").year, 1969);
}

TEST(TimeToolTest, BadTimestampsAreLogged) {
  LogCapture log;
  // Each bad text logs one error and falls back to 1970, hence the count of 3.
  for (const char* bad : {"", "12a", "99999999999999"}) {
    LocalTime time = TimeTool::TimestampToDateTime(bad);
    EXPECT_EQ(time.year, 1970) << bad;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(TimeToolTest, DateTextRoundTrips) {
  LocalTime time = TimeTool::TimestampToDateTime("1709210096");  // a leap day
  std::string text = TimeTool::DateTimeToText(time);
  EXPECT_EQ(text, "2024-02-29 12:34:56");
  std::optional<LocalTime> back = TimeTool::TextToDateTime(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->unixSeconds, time.unixSeconds);
  // Refused in turn: a leap day in a common year, month 13, an unpadded month, empty text and a
  // "T" for the space.
  for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-1-01 00:00:00", "", "2024-01-01T00:00:00"})
    EXPECT_FALSE(TimeTool::TextToDateTime(bad)) << bad;
}
