#include "data/profile/StrengthRecover.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"

namespace orvik::test {
namespace {

constexpr std::int64_t kStart = 1767000000;  // a day in late December 2025
constexpr std::int64_t kTick = Device::kTicksPerSecond;
constexpr auto kStrength = PlayerData::ItemType::Strength;

// The clock is pinned and moved by hand; the stamina bar's rules are driven as the counter bar
// drives them: the profile's change event reaches CheckStrength.
class StrengthRecoverTest : public ProfileFixture {
 protected:
  StrengthRecoverTest() {
    setenv("TZ", "UTC", 1);
    tzset();
    Device::SetFixedNow(kStart);
    PlayerData::Instance().StrengthChangeEvent.Add([this](int value) { recover.CheckStrength(value); });
  }
  ~StrengthRecoverTest() override { Device::SetFixedNow(0); }

  PlayerData& Player() { return PlayerData::Instance(); }
  void Set(int strength, std::int64_t secondsAgo) {
    Player().SetItemNum(kStrength, strength);
    Player().SetStrengthRecoverLT(Device::NowTicks() - secondsAgo * kTick);
  }
  // Seconds from the recorded recovery to now.
  std::int64_t SinceRecovery() { return (Device::NowTicks() - Player().GetStrengthRecoverLT()) / kTick; }
  void JumpClock(std::int64_t seconds) { Device::AdvanceClock(static_cast<double>(seconds)); }
  void Wait(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      JumpClock(1);
      if (recover.IsCountingDown()) recover.StrengthRecoverCountDown();
    }
  }
  int Points() { return StrengthRecover::Points(); }

  StrengthRecover recover;
};

TEST_F(StrengthRecoverTest, CatchesUpWithTheClockUpToTheLimit) {
  const struct {
    int strength;
    std::int64_t secondsAgo;
    int points, countDown;
    std::int64_t sinceRecovery;
    bool counting;
  } cases[] = {
      {7, 1000, 10, 200, 100, false},   // 3 points come back, 100 s toward a fourth are kept
      {8, 700, 10, 200, 100, false},    // 8 + 2
      {3, 700, 5, 200, 100, true},
      {3, 299, 3, 1, 299, true},        // not yet a whole point
      {3, 300, 3, 0, 300, true},
      {0, 86400, 10, 300, 0, false},    // a day away fills the bar and no more
      {12, 5000, 12, 100, 200, false},  // bought points past the limit are kept
  };
  for (const auto& c : cases) {
    Set(c.strength, c.secondsAgo);
    recover.InitStrengthRecover();
    EXPECT_EQ(Points(), c.points) << c.strength << " points, " << c.secondsAgo << " s ago";
    EXPECT_EQ(recover.countDownTime, c.countDown) << c.strength << " points, " << c.secondsAgo << " s ago";
    EXPECT_EQ(SinceRecovery(), c.sinceRecovery) << c.strength << " points, " << c.secondsAgo << " s ago";
    EXPECT_EQ(recover.IsCountingDown(), c.counting) << c.strength << " points, " << c.secondsAgo << " s ago";
  }
  EXPECT_EQ(StrengthRecover::SecondsToTimeStr(200), "3:20");
  EXPECT_EQ(StrengthRecover::SecondsToTimeStr(245), "4:05");
  EXPECT_EQ(StrengthRecover::SecondsToTimeStr(5), "0:05");
  EXPECT_EQ(StrengthRecover::SecondsToTimeStr(600), "10:00");
}

TEST_F(StrengthRecoverTest, AnUnsetRecoveryTimeStartsNow) {
  Player().SetItemNum(kStrength, 4);
  Player().SetStrengthRecoverLT(0);
  recover.InitStrengthRecover();
  EXPECT_EQ(Points(), 4);
  EXPECT_EQ(recover.countDownTime, 300);
  EXPECT_EQ(Player().GetStrengthRecoverLT(), Device::NowTicks());
}

TEST_F(StrengthRecoverTest, CountsDownAPointEveryFiveMinutesOfPlay) {
  Set(8, 0);
  recover.InitStrengthRecover();
  Wait(299);
  EXPECT_EQ(Points(), 8);
  EXPECT_EQ(recover.countDownTime, 1);
  Wait(1);
  EXPECT_EQ(Points(), 9);
  EXPECT_EQ(recover.countDownTime, 300);
  EXPECT_TRUE(recover.IsCountingDown());
  Wait(300);
  EXPECT_EQ(Points(), 10);
  EXPECT_FALSE(recover.IsCountingDown());
  Wait(900);
  EXPECT_EQ(Points(), 10);
}

TEST_F(StrengthRecoverTest, SpendingFromAFullBarStartsTheRecoveryNow) {
  // Full since long ago: the old time must not pay for the point just spent.
  Set(10, 86400);
  ASSERT_TRUE(StrengthRecover::SpendOne());
  EXPECT_EQ(Points(), 9);
  EXPECT_EQ(SinceRecovery(), 0);
  StrengthRecover later;
  later.InitStrengthRecover();
  EXPECT_EQ(Points(), 9);

  Player().SetItemNum(kStrength, 0);
  EXPECT_FALSE(StrengthRecover::SpendOne());
  EXPECT_EQ(Points(), 0);
}

TEST_F(StrengthRecoverTest, SpendingStartsTheCountdownOfAListeningBar) {
  Set(10, 0);
  recover.InitStrengthRecover();
  EXPECT_FALSE(recover.IsCountingDown());
  JumpClock(40);
  StrengthRecover::SpendOne();
  EXPECT_TRUE(recover.IsCountingDown());
  EXPECT_EQ(recover.countDownTime, 300);
  EXPECT_EQ(SinceRecovery(), 0);
}

TEST_F(StrengthRecoverTest, TurningTheClockBackGivesNothingAndTakesNothing) {
  Set(2, 200);
  const std::int64_t credited = Player().GetStrengthRecoverLT();
  Device::SetFixedNow(kStart - 86400);
  recover.InitStrengthRecover();
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(Player().GetStrengthRecoverLT(), credited) << "a clock set back must not move the credit back";
  EXPECT_EQ(recover.countDownTime, 300);
  EXPECT_TRUE(recover.IsCountingDown());

  // Ten minutes of play still pay two points.
  Wait(600);
  EXPECT_EQ(Points(), 4);

  // The clock set right again: the time that really passed is 200 s before it went back and
  // the 600 s played; the 600 s were paid already.
  Device::SetFixedNow(kStart + 600);
  recover.InitStrengthRecover();
  EXPECT_EQ(Points(), 4);
  EXPECT_EQ(recover.countDownTime, 100);

  // Back and forth again: still nothing for free.
  Device::SetFixedNow(kStart - 3 * 86400);
  recover.InitStrengthRecover();
  Device::SetFixedNow(kStart + 600);
  recover.InitStrengthRecover();
  EXPECT_EQ(Points(), 4);
}

TEST_F(StrengthRecoverTest, RecoveryTimesInSecondsFromOlderProfilesReadAsTicks) {
  Player().SetProperty("StrengthRecoverLT", std::to_string(kStart - 700));
  EXPECT_EQ(Player().GetStrengthRecoverLT(), (kStart - 700) * kTick + Device::kTicksAtUnixEpoch);
  Player().SetItemNum(kStrength, 5);
  recover.InitStrengthRecover();
  EXPECT_EQ(Points(), 7);
  EXPECT_EQ(recover.countDownTime, 200);
}

TEST(DeviceClock, TicksCountLocalTimeFromTheFirstYear) {
  setenv("TZ", "UTC", 1);
  tzset();
  Device::SetFixedNow(86400);
  EXPECT_EQ(Device::NowTicks(), Device::kTicksAtUnixEpoch + 86400 * kTick);
  setenv("TZ", "XXX-2", 1);  // two hours east of universal time
  tzset();
  EXPECT_EQ(Device::NowTicks(), Device::kTicksAtUnixEpoch + (86400 + 7200) * kTick);
  Device::AdvanceClock(0.25);
  Device::AdvanceClock(0.75);
  EXPECT_EQ(Device::Now().unixSeconds, 86401);

  // A running clock goes on from its setting at the real pace.
  Device::SetClock(1000, false);
  EXPECT_NEAR(static_cast<double>(Device::Now().unixSeconds), 1000.0, 2.0);
  Device::AdvanceClock(500);
  EXPECT_NEAR(static_cast<double>(Device::Now().unixSeconds), 1000.0, 2.0);
  Device::SetFixedNow(0);
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_NEAR(static_cast<double>(Device::Now().unixSeconds), static_cast<double>(std::time(nullptr)), 2.0);
}

}  // namespace
}  // namespace orvik::test
