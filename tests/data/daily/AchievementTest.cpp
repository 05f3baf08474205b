/*
 * Follows achievements from a gain in the profile or a finished race to the reward of a tier.
 * Progress counts live in PlayerData, while AchievementCheckManager holds the current tier id of
 * each slot and decides whether it can be collected. Both are singletons, so the fixture rebuilds
 * them around each test. A slot owns three consecutive ids, starting at slot * 3 + 1.
 */
#include "data/daily/AchievementCheckManager.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/daily/RaceProgress.h"
#include "data/profile/PlayerData.h"
#include "data/tables/AchievementData.h"

namespace orvik::test {
namespace {

constexpr auto kCoin = PlayerData::ItemType::Coin;
constexpr auto kJewel = PlayerData::ItemType::Jewel;
constexpr int kCoinSlot = 0;   // cumulative: 1000, 5000, 20000 coins
constexpr int kLevelSlot = 4;  // the highest character level: 2, 3, 5

class AchievementTest : public ProfileFixture {
 protected:
  AchievementTest() {
    AchievementData::ResetInstance();
    AchievementCheckManager::ResetInstance();
    // Creates the manager before the test body runs, so that gains made there are already counted.
    Achievements();
  }
  ~AchievementTest() override {
    // The profile outlives the manager here, so its hook is cleared before the manager goes.
    PlayerData::Instance().achievementChecker = nullptr;
    AchievementCheckManager::ResetInstance();
  }
  AchievementCheckManager& Achievements() { return AchievementCheckManager::Instance(); }
  float Progress(int slot) { return PlayerData::Instance().GetAchievementCurrentNum(slot); }
};

TEST_F(AchievementTest, EachTierPaysOnceAndACumulativeCountCarriesAcrossTiers) {
  PlayerData& player = PlayerData::Instance();
  player.SetItemNum(kCoin, 0);
  player.AddItemNum(kCoin, 1200);  // the profile reports the gain
  EXPECT_EQ(Progress(kCoinSlot), 1200.0f);
  ASSERT_EQ(Achievements().StateOf(kCoinSlot), GetState::NowGet);
  const int jewels = player.GetItemNum(kJewel);
  ASSERT_TRUE(Achievements().Collect(kCoinSlot));
  EXPECT_FALSE(Achievements().Collect(kCoinSlot)) << "tier 1 pays once";
  EXPECT_EQ(player.GetItemNum(kJewel), jewels + 5);
  EXPECT_EQ(Achievements().AchievementIds[kCoinSlot], 2);
  EXPECT_EQ(Progress(kCoinSlot), 1500.0f) << "the kept 1200 and the 300 coins the tier paid";

  // 1500 + 3500 is exactly the 5000 of tier 2, so reaching the target is enough.
  player.AddItemNum(kCoin, 3500);
  ASSERT_TRUE(Achievements().Collect(kCoinSlot));
  player.AddItemNum(kCoin, 20000);
  ASSERT_TRUE(Achievements().Collect(kCoinSlot));
  EXPECT_EQ(Achievements().StateOf(kCoinSlot), GetState::AfterGet);
  // Read after the last reward, so the final sum shows that the refused collection paid nothing.
  const int coins = player.GetItemNum(kCoin);
  EXPECT_FALSE(Achievements().Collect(kCoinSlot)) << "the last tier pays once";
  player.AddItemNum(kCoin, 50000);
  EXPECT_EQ(Achievements().StateOf(kCoinSlot), GetState::AfterGet);
  EXPECT_EQ(player.GetItemNum(kCoin), coins + 50000);
}

TEST_F(AchievementTest, AnAbsoluteAchievementIsReadAgainFromTheCharactersAfterItsTier) {
  PlayerData& player = PlayerData::Instance();
  // The level is the id modulo 100. Level 4 passes the targets 2 and 3 but not 5, so two tiers can
  // be collected in a row.
  player.UpdateModelState(104);  // level 4
  ASSERT_EQ(Achievements().StateOf(kLevelSlot), GetState::NowGet);
  ASSERT_TRUE(Achievements().Collect(kLevelSlot));
  EXPECT_EQ(Progress(kLevelSlot), 4.0f) << "tier 2 (level 3) is already reached";
  EXPECT_EQ(Achievements().StateOf(kLevelSlot), GetState::NowGet);
  ASSERT_TRUE(Achievements().Collect(kLevelSlot));
  EXPECT_EQ(Achievements().StateOf(kLevelSlot), GetState::BeforeGet) << "level 5 is not";
}

TEST_F(AchievementTest, RacesReportWinsByModeAndARestartKeepsTheSlots) {
  for (int i = 0; i < 3; ++i) ReportRaceProgress({.endless = false, .won = true, .propsUsed = 4, .mode = GameLevelModel::Rank});
  // A lost race adds its props but no win: 3 * 4 + 2 gives the 14 below.
  ReportRaceProgress({.endless = false, .won = false, .propsUsed = 2, .mode = GameLevelModel::DualMeet});
  // The enum counts from 1 and the slots from 0.
  EXPECT_EQ(Progress(static_cast<int>(AchievementType::RankWinCount) - 1), 3.0f);
  EXPECT_EQ(Progress(static_cast<int>(AchievementType::DealMeatWinCount) - 1), 0.0f);
  EXPECT_EQ(Progress(static_cast<int>(AchievementType::WinCountTotal) - 1), 3.0f);
  EXPECT_EQ(Progress(static_cast<int>(AchievementType::UsePropCount_Total) - 1), 14.0f);
  ASSERT_TRUE(Achievements().Collect(static_cast<int>(AchievementType::RankWinCount) - 1));

  // Progress must be saved before Restart drops the profile in memory. The manager is reset after
  // it, to read the reloaded profile.
  ASSERT_TRUE(PlayerData::Instance().SaveData());
  Restart();
  AchievementCheckManager::ResetInstance();
  // This slot starts at id 28, so 29 is its second tier, kept from the collection before the
  // restart.
  EXPECT_EQ(Achievements().AchievementIds[static_cast<int>(AchievementType::RankWinCount) - 1], 29);
  EXPECT_EQ(Progress(static_cast<int>(AchievementType::UsePropCount_Total) - 1), 14.0f);
}

TEST_F(AchievementTest, AStoredListOfElevenSlotsStartsEveryAchievementAgain) {
  // The first entry is already at tier 2, so getting 1 back shows that the stored list was
  // dropped, not kept and extended.
  PlayerData::Instance().SetAchievementIds({2, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31});
  AchievementCheckManager::ResetInstance();
  for (int slot = 0; slot < AchievementCheckManager::AchievementCount; ++slot)
    EXPECT_EQ(Achievements().AchievementIds[slot], slot * 3 + 1);
}

}  // namespace
}  // namespace orvik::test
