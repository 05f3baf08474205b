/*
 * Tests the seven-day sign-in calendar: which day a player can collect, what it pays and what a
 * restart keeps. Read works out today's card from the clock and from the count and date in the
 * profile, and Collect pays the day and stores the new count. A test therefore pins the clock
 * first, then reads the calendar, then collects. Some tests write the count and date themselves to
 * start in the middle of a streak.
 */
#include "data/daily/SignInCalendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/TimeTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"

namespace orvik::test {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMonday = 1798452000;  // 2026-12-28 10:00 UTC
constexpr auto kCoin = PlayerData::ItemType::Coin;
constexpr auto kJewel = PlayerData::ItemType::Jewel;

class SignInCalendarTest : public ProfileFixture {
 protected:
  SignInCalendarTest() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~SignInCalendarTest() override { Device::SetFixedNow(0); }

  // Opens the calendar at `unixSeconds` and taps collect; the day collected, 0 for none.
  int CollectAt(std::int64_t unixSeconds) {
    // The clock must be set before Read, which decides from it whether a day is due.
    Device::SetFixedNow(unixSeconds);
    SignInCalendar calendar = SignInCalendar::Read();
    return calendar.Collect();
  }
};

// A week played with a clock that repeats a day, runs backwards, crosses New Year and skips days.
TEST_F(SignInCalendarTest, AWeekWithAnUnrulyClockPaysEachDayOnce) {
  PlayerData& player = PlayerData::Instance();
  // The step with the clock turned back must not move the stored date. Hour 50 is 25 hours after
  // the collection at hour 25 and continues the streak; measured from hour -1 it would be 51
  // hours, and the week would restart.
  const struct {
    std::int64_t at;
    int day;  // collected, 0 = nothing
    const char* why;
  } steps[] = {
      {kMonday, 1, "a first sign-in is day 1"},
      {kMonday + 10 * kHour, 0, "the same day again gives nothing"},
      {kMonday + 25 * kHour, 2, "a day later continues the streak"},
      {kMonday - 1 * kHour, 0, "a clock turned back counts as the day already collected"},
      {kMonday + 50 * kHour, 3, "25 hours after day 2"},
      {kMonday + 75 * kHour, 4, "2026-12-31"},
      {kMonday + 100 * kHour, 5, "2027-01-01: New Year does not break the streak"},
      {kMonday + 175 * kHour, 1, "three days away restarts the week"},
  };
  for (const auto& step : steps) {
    const int coins = player.GetItemNum(kCoin);
    EXPECT_EQ(CollectAt(step.at), step.day) << step.why;
    if (step.day != 0) {
      EXPECT_EQ(player.GetSignInTimes(), step.day) << step.why;
    } else {
      EXPECT_EQ(player.GetItemNum(kCoin), coins) << step.why << ": paid twice";
    }
    // Day 1 comes up twice, at the first sign-in and after the long gap at the end, and pays its
    // 500 coins both times.
    if (step.day == 1) {
      EXPECT_EQ(player.GetItemNum(kCoin), coins + 500) << step.why;
    }
  }
  EXPECT_TRUE(GlobalConst::IsSignIn);
}

TEST_F(SignInCalendarTest, TodaysCardFollowsTheCycle) {
  PlayerData& player = PlayerData::Instance();
  // Elapsed hours decide, not the calendar date: 23 hours before Monday 10:00 is Sunday 11:00,
  // another date, and yet day 3 still counts as signed in.
  const struct {
    int collected;
    std::int64_t hoursAgo;
    int today;
    bool signedIn;
  } cases[] = {
      {3, 23, 3, true},   // collected 23 hours ago: "Received"
      {3, 30, 4, false},  // 30 hours after day 3: day 4
      {5, 50, 1, false},  // 50 hours after day 5: the streak restarts
      {7, 30, 1, false},  // after day 7 the cycle wraps
  };
  for (const auto& c : cases) {
    // The clock stands in the past while the date is stored, so that its text has the form
    // TimeTool writes, and then returns to Monday for the read.
    Device::SetFixedNow(kMonday - c.hoursAgo * kHour);
    player.SetSignInTimes(c.collected);
    player.SetLastSignInDate(TimeTool::DateTimeToText(Device::Now()));
    Device::SetFixedNow(kMonday);
    const SignInCalendar calendar = SignInCalendar::Read();
    EXPECT_EQ(calendar.TodayDay(), c.today) << c.collected << " days, " << c.hoursAgo << " h ago";
    EXPECT_EQ(calendar.IsSignIn, c.signedIn) << c.collected << " days, " << c.hoursAgo << " h ago";
    EXPECT_EQ(SignInBadgeCount(), c.signedIn ? 0 : 1);
  }
}

TEST_F(SignInCalendarTest, ACharacterOfferGivesTheCharacterOnceThenItsFallback) {
  PlayerData& player = PlayerData::Instance();
  // The player owns only 101, so the first grant adds character 201 with a count of 1. The second
  // finds it owned and pays 20 jewels in its place.
  player.SetModelState({101});
  const std::vector<SignInGrant> first = SignInRewards::Grant(4);  // 201^2 (20 jewels) and 800 coins
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].count, 1);
  EXPECT_EQ(player.GetModelState(), (std::vector<int>{101, 201}));
  // The jewels are counted after the first grant, so the check below measures the fallback alone.
  const int jewels = player.GetItemNum(kJewel);
  const std::vector<SignInGrant> again = SignInRewards::Grant(4);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(player.GetItemNum(kJewel), jewels + 20);
  EXPECT_EQ(player.GetModelState(), (std::vector<int>{101, 201}));
  EXPECT_EQ(SignInRewards::Summary(again), "Congratulations：Jewelsx20、Coinsx800");
}

TEST_F(SignInCalendarTest, ARestartKeepsWhatWasCollected) {
  ASSERT_EQ(CollectAt(kMonday), 1);
  const int coins = PlayerData::Instance().GetItemNum(kCoin);
  ASSERT_TRUE(PlayerData::Instance().SaveData());
  PlayerData& reloaded = Restart();
  EXPECT_EQ(reloaded.GetSignInTimes(), 1);
  EXPECT_EQ(reloaded.GetItemNum(kCoin), coins);
  EXPECT_EQ(CollectAt(kMonday + 2 * kHour), 0);
  // The streak goes on from the reloaded count and date: 26 hours after Monday's collection the
  // next day is due.
  EXPECT_EQ(CollectAt(kMonday + 26 * kHour), 2);
}

TEST_F(SignInCalendarTest, AStoredDateThatDoesNotReadStartsTheWeekAgain) {
  // Four collected days would lead to day 5, but without a readable date no gap can be measured,
  // so the count is not trusted and the week begins at day 1.
  PlayerData::Instance().SetSignInTimes(4);
  PlayerData::Instance().SetLastSignInDate("yesterday-ish");
  Device::SetFixedNow(kMonday);
  EXPECT_EQ(SignInCalendar::Read().TodayDay(), 1);
}

}  // namespace
}  // namespace orvik::test
