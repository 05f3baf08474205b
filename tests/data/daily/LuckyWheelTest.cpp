/*
 * Tests the lucky wheel: the waits between a day's spins, the score a spin costs and the way
 * weights choose a sector. Tests that depend on a schedule or on configured weights write them
 * with Settings before they ask the wheel for anything. The clock is pinned and moves only when a
 * test moves it, so waits are checked to the second. The number of spins used is kept in the
 * profile, and once saved it outlasts a restart.
 */
#include "data/daily/LuckyWheel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/DataFixture.h"
#include "data/daily/TurnplateJsonData.h"
#include "data/profile/PlayerData.h"
#include "data/tables/TurnplateData.h"
#include "platform/Device.h"
#include "support/TestSupport.h"

namespace orvik::test {
namespace {

constexpr std::int64_t kNewYearsEve = 1798760400;  // 2026-12-31 23:00 UTC
constexpr auto kScore = PlayerData::ItemType::Score;

// Binary mode keeps the line endings as they are in the source tree. A path that cannot be opened
// gives an empty text, not an error.
std::string ShippedText(const char* path) {
  std::ifstream file(SourceDir() / "resources" / path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A wheel of its own settings, on the shipped profile and prize table, with a pinned clock.
class LuckyWheelTest : public ProfileFixture {
 protected:
  LuckyWheelTest() {
    setenv("TZ", "UTC", 1);
    tzset();
    const std::filesystem::path root = UseFixtureResources();
    // Resources now come from the fixture's own directory, so the shipped files the wheel and the
    // profile rely on are copied there before a test touches either.
    std::filesystem::copy(SourceDir() / "resources" / "Config", root / "Config", std::filesystem::copy_options::recursive);
    WriteResource("Data/PlayerData.json", ShippedText("Data/PlayerData.json"));
    WriteResource("Data/TurnplateData.csv", ShippedText("Data/TurnplateData.csv"));
    Device::SetFixedNow(kNewYearsEve);
  }
  ~LuckyWheelTest() override {
    Device::SetFixedNow(0);
    TurnplateJsonData::ResetInstance();
    TurnplateData::ResetInstance();
  }

  // `intervals` lists the seconds to wait before each spin, split by '|', and `total` is the
  // number of spins in a day. `weights` is pasted into a JSON array, so it must arrive quoted and
  // separated by commas. The tables are reset after the write, so that the next read finds the new
  // text.
  void Settings(const std::string& intervals, int total, const std::string& weights = "\"1\"") {
    WriteResource("Data/TurnplateJsonData.json", "{\"IntervalTime\": \"" + intervals + "\", \"TotalTime\": \"" +
                                                     std::to_string(total) + "\", \"NoMoneyProbability\": [" + weights + "]}");
    TurnplateJsonData::ResetInstance();
    TurnplateData::ResetInstance();
  }
  void Wait(std::int64_t seconds) { Device::AdvanceClock(static_cast<double>(seconds)); }
};

TEST_F(LuckyWheelTest, SpinsComeAfterGrowingWaitsAndTheCountersRenewAfterMidnight) {
  Settings("0|60|120", 3);
  ASSERT_TRUE(LuckyWheel::InitTimeRecover().isCanTurnplate) << "the first spin of a day is ready at once";
  ASSERT_TRUE(LuckyWheel::ConsumeSpin());
  EXPECT_FALSE(LuckyWheel::ConsumeSpin()) << "a spin used restarts the wait";
  // The second entry of the list now applies: 59 of its 60 seconds have passed, which leaves 1.
  Wait(59);
  EXPECT_EQ(LuckyWheel::InitTimeRecover().leftSecond, 1);
  EXPECT_EQ(TurnplateBadgeCount(), 0);
  Wait(1);
  EXPECT_EQ(TurnplateBadgeCount(), 1);
  ASSERT_TRUE(LuckyWheel::ConsumeSpin());
  // The third spin waits for the third entry, so 119 seconds are still one short of 120.
  Wait(119);
  EXPECT_FALSE(LuckyWheel::ConsumeSpin());
  Wait(1);
  ASSERT_TRUE(LuckyWheel::ConsumeSpin());
  Wait(600);
  EXPECT_TRUE(LuckyWheel::InitTimeRecover().noTurnToday);
  EXPECT_FALSE(LuckyWheel::ConsumeSpin());

  Wait(3600);  // 2027-01-01 00:0x: a new day, across New Year
  // The waits so far are 60 + 120 + 600 = 780 seconds, which is 23:13; the hour added above makes
  // it 00:13 of the next day.
  const LuckyWheel::Allowance newDay = LuckyWheel::InitTimeRecover();
  // leftUseTime counts the spins used, not those remaining: it is 0 on a new day and 1 after the
  // first spin.
  EXPECT_EQ(newDay.leftUseTime, 0);
  EXPECT_TRUE(newDay.isCanTurnplate);
  ASSERT_TRUE(LuckyWheel::ConsumeSpin());

  Device::SetFixedNow(kNewYearsEve);  // turned back to the old year: no fresh spins from it
  EXPECT_EQ(LuckyWheel::InitTimeRecover().leftUseTime, 1);
  EXPECT_FALSE(LuckyWheel::ConsumeSpin());
}

TEST_F(LuckyWheelTest, AWaitListShorterThanTheSpinsGoesOnWithItsLastWait) {
  // Two entries serve four spins: none before the first, 60 seconds before the second, and the
  // same 60 again before the third and fourth.
  Settings("0|60", 4);
  for (int spin = 0; spin < 4; ++spin) {
    EXPECT_TRUE(LuckyWheel::ConsumeSpin()) << "spin " << spin + 1;
    Wait(60);
  }
  EXPECT_TRUE(LuckyWheel::InitTimeRecover().noTurnToday);
}

TEST_F(LuckyWheelTest, ASpinTakesTheScoreDownToZeroAndNoFurther) {
  Settings("0", 3);
  PlayerData& player = PlayerData::Instance();
  // A spin costs 20000 here: 30000 becomes 10000, the next spin takes what is left, and the third
  // still goes ahead with nothing to take. The single wait of 0 lets the spins follow each other
  // at once.
  player.SetItemNum(kScore, 30000);
  for (int expected : {10000, 0, 0}) {
    ASSERT_TRUE(LuckyWheel::ConsumeSpin());
    EXPECT_EQ(player.GetItemNum(kScore), expected);
  }
}

TEST_F(LuckyWheelTest, AWatchedVideoSpinsAfterTheDaysSpinsAndARestartRemembersThem) {
  Settings("0|600", 1);
  ASSERT_TRUE(LuckyWheel::ConsumeSpin());
  EXPECT_FALSE(LuckyWheel::ConsumeSpin());
  // With true the spin goes ahead although the day's only spin is used. It is still counted, which
  // is why the reloaded profile shows 2.
  EXPECT_TRUE(LuckyWheel::ConsumeSpin(true));
  ASSERT_TRUE(PlayerData::Instance().SaveData());
  PlayerData& reloaded = Restart();
  EXPECT_EQ(reloaded.GetUseTurnplateTime(), 2);
  EXPECT_TRUE(LuckyWheel::InitTimeRecover().noTurnToday);
}

TEST_F(LuckyWheelTest, DrawsPickTheFirstSectorWhoseRunningSumReachesTheDraw) {
  // The running sums are 10, 10, 40 and 100. A draw of 10 stops at sector 0, and 11 passes both
  // tens and stops at sector 2, so the sector with weight 0 cannot win. A draw of 101 lies past
  // the last sum and picks nothing.
  const std::vector<int> weights{10, 0, 30, 60};
  const struct {
    int draw;
    std::optional<int> sector;
  } cases[] = {{1, 0}, {10, 0}, {11, 2}, {40, 2}, {41, 3}, {100, 3}, {101, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(LuckyWheel::AwardIdForDraw(weights, c.draw), c.sector) << "draw " << c.draw;
  RandomStream random(7);
  // Weights that add up to 0 leave no range to draw from, so the result is empty, as it is for no
  // weights at all.
  EXPECT_EQ(LuckyWheel::CreateAwardId({0, 0, 0}, random), std::nullopt);
  EXPECT_EQ(LuckyWheel::CreateAwardId({}, random), std::nullopt);
}

TEST_F(LuckyWheelTest, BrokenWeightListsAreGuarded) {
  Settings("0", 3, "\"0\", \"0\", \"0\"");
  EXPECT_TRUE(LuckyWheel::SectorWeights().empty()) << "an all-zero wheel cannot spin";
  Settings("0", 3, "\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"5\",\"5\"");
  EXPECT_EQ(LuckyWheel::SectorWeights().size(), 8u) << "weights past the wheel's 8 sectors are dropped";
  // A negative weight counts as 0, because it would otherwise lower the running sum. The list
  // keeps its two entries and is not filled up to 8.
  Settings("0", 3, "\"-4\", \"2\"");
  EXPECT_EQ(LuckyWheel::SectorWeights(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace orvik::test
