/*
 * Tests the daily missions: progress reported by type, rewards collected by slot and the renewal
 * on a new day. The fixture pins the clock one minute before midnight, so a test crosses into the
 * next day by advancing it. Check adds progress to the missions of a type, CurMissionId names the
 * mission in each of the three slots, and Collect takes a slot index counted from 0, not a mission
 * id.
 */
#include "data/daily/DailyMissionCheckManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "data/tables/DailyMissionData.h"
#include "platform/Device.h"

namespace orvik::test {
namespace {

constexpr std::int64_t kBeforeMidnight = 1798761540;  // 2026-12-31 23:59 UTC
constexpr auto kCoin = PlayerData::ItemType::Coin;
constexpr auto kJewel = PlayerData::ItemType::Jewel;

// The shipped chains: 1-2 use props (5, 20), 3-4 finish endless races (1, 3), 5-6 win level
// races (2, 5).
class DailyMissionTest : public ProfileFixture {
 protected:
  DailyMissionTest() {
    setenv("TZ", "UTC", 1);
    // tzset makes the C library take up the new TZ value, so that local midnight is 00:00 UTC
    // whatever zone the machine is in.
    tzset();
    Device::SetFixedNow(kBeforeMidnight);
    DailyMissionData::ResetInstance();
    DailyMissionCheckManager::ResetInstance();
  }
  ~DailyMissionTest() override {
    Device::SetFixedNow(0);
    DailyMissionCheckManager::ResetInstance();
  }
  DailyMissionCheckManager& Missions() { return DailyMissionCheckManager::Instance(); }
  // The result of Mission is used unchecked, so the id must name a row of the table.
  int Progress(int id) { return Missions().Mission(id)->missionCurCount; }
};

TEST_F(DailyMissionTest, ANewDayRenewsOnItsFirstCheckWhoeverChecks) {
  Missions().InitData();  // the box opened at 23:59
  Missions().Check(DailyMissionType::UseProp, 3);
  EXPECT_EQ(Progress(1), 3);

  Device::AdvanceClock(120);  // 00:01 on New Year's Day; a race reports before the box opens
  // This Check must itself clear the old day. If only InitData did, mission 1 would read 3 + 2 = 5
  // here, and opening the box would then wipe today's 2 props.
  Missions().Check(DailyMissionType::UseProp, 2);
  EXPECT_EQ(Progress(1), 2) << "today's props are kept, yesterday's are gone";
  EXPECT_EQ(Progress(2), 2);
  Missions().InitData();  // the box opens
  EXPECT_EQ(Progress(1), 2) << "opening the box later the same day loses nothing";
  EXPECT_EQ(Missions().CurMissionId, (std::vector<int>{1, 3, 5}));

  Missions().Check(DailyMissionType::UseProp, 1);
  EXPECT_EQ(Progress(1), 3) << "progress after the box opened adds up";
  EXPECT_EQ(Progress(3), 0) << "other types are not counted";
}

TEST_F(DailyMissionTest, ACollectedMissionPaysOnceAndHandsItsSlotToTheNextOfItsChain) {
  PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(DailyMissionBadgeCount(), 0);
  EXPECT_FALSE(Missions().Collect(0)) << "nothing to collect before the target";
  Missions().Check(DailyMissionType::UseProp, 5);
  // Five props reach the target of mission 1 and two level wins that of mission 5, so two of the
  // three slots are ready.
  Missions().Check(DailyMissionType::LevelModel, 2);
  EXPECT_EQ(DailyMissionBadgeCount(), 2);

  const int coins = player.GetItemNum(kCoin);
  ASSERT_TRUE(Missions().Collect(0));
  EXPECT_EQ(player.GetItemNum(kCoin), coins + 300);
  EXPECT_EQ(Missions().CurMissionId[0], 2) << "the harder mission follows";
  EXPECT_EQ(Progress(2), 5) << "and it has counted all day";
  EXPECT_EQ(DailyMissionBadgeCount(), 1);

  // Mission 2 already stands at 5, so 15 more bring it to exactly its target of 20.
  Missions().Check(DailyMissionType::UseProp, 15);
  const int jewels = player.GetItemNum(kJewel);
  ASSERT_TRUE(Missions().Collect(0));
  EXPECT_EQ(player.GetItemNum(kJewel), jewels + 5);
  EXPECT_EQ(Missions().CurMissionId[0], 2) << "the chain ends there: the slot keeps the collected mission";
  EXPECT_FALSE(Missions().Collect(0)) << "a mission pays once";
  EXPECT_EQ(player.GetItemNum(kJewel), jewels + 5);
}

TEST_F(DailyMissionTest, ARestartKeepsTheDaysProgressAndCollections) {
  // One endless race completes mission 3 in slot 1. Collecting it moves the slot on to mission 4,
  // which has counted the same race.
  Missions().Check(DailyMissionType::ClassModel, 1);
  ASSERT_TRUE(Missions().Collect(1));
  ASSERT_TRUE(PlayerData::Instance().SaveData());
  Restart();
  // The manager is dropped too, so that progress and collections have to come from the reloaded
  // profile and not from its memory.
  DailyMissionCheckManager::ResetInstance();
  Missions().InitData();
  EXPECT_EQ(Missions().CurMissionId, (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(Progress(4), 1);
  EXPECT_TRUE(Missions().Mission(3)->isGetReward);
  EXPECT_FALSE(Missions().Collect(1)) << "one of three endless races is not enough";
}

}  // namespace
}  // namespace orvik::test
