// The shipped tables of the daily features: every reward they name is a row of the reward
// table (or a character of the model table), and the wheel's settings fit its sectors.
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "data/ConvertTool.h"
#include "data/DataFixture.h"
#include "data/daily/DailyMissionCheckManager.h"
#include "data/daily/TurnplateJsonData.h"
#include "data/tables/AchievementData.h"
#include "data/tables/ConvertCenterData.h"
#include "data/tables/DailyMissionData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RewardData.h"
#include "data/tables/SignInData.h"
#include "data/tables/TurnplateData.h"
#include "shared/PlayerDataItemType.h"

namespace {

// Cross-checks the daily tables: sign-in rewards, the prize wheel, daily missions, achievements
// and conversions. The tests read the tables through their singletons, and the fixture resets
// those before and after a test so that nothing one test loaded reaches the next. Reward ids are
// followed into RewardData and character ids into ModelData, where an empty name means there is no
// such row. Sizes and row counts are asserted before the loops that index by them, while single
// values use expectations, so one run can report several bad rows.
class DailyContentTest : public orvik::test::DataFixture {
 protected:
  DailyContentTest() { Reset(); }
  ~DailyContentTest() override { Reset(); }
  // Runs from the constructor, after the DataFixture base is built, and from the destructor,
  // before that base is torn down. A test that starts to use another table singleton should add it
  // here, or that table's state can carry over between tests.
  static void Reset() {
    ModelData::ResetInstance();
    RewardData::ResetInstance();
    SignInData::ResetInstance();
    TurnplateData::ResetInstance();
    TurnplateJsonData::ResetInstance();
    AchievementData::ResetInstance();
    ConvertCenterData::ResetInstance();
    DailyMissionData::ResetInstance();
    DailyMissionCheckManager::ResetInstance();
  }
  // Relies on GetName giving an empty string for an id without a row. Callers turn text that
  // doesn't parse into id 0, so a malformed id is reported as a missing reward as long as no
  // reward has id 0.
  static bool IsReward(int id) { return !RewardData::Instance().GetName(id).empty(); }
};

TEST_F(DailyContentTest, SignInDaysNameRewardsAndCharactersThatExist) {
  SignInData& days = SignInData::Instance();
  // Fatal, because the loop below reads days 1 to 7 whatever the table holds.
  ASSERT_EQ(days.GetDataRow(), 7);
  for (int day = 1; day <= 7; ++day) {
    const std::vector<std::string> entries = days.GetRewardIdArr(day);
    ASSERT_FALSE(entries.empty()) << "day " << day;
    EXPECT_LE(entries.size(), 3u) << "day " << day << ": the reward box has three slots";
    EXPECT_EQ(entries.size(), days.GetRewardCountArr(day).size()) << "day " << day;
    for (const std::string& entry : entries) {
      // An entry is either a plain reward id or a character and a reward joined by a caret. For
      // "101^5" the caret is at 3, so "101" is looked up as a model and "5", from position 4 on,
      // as a reward; both must exist.
      const std::size_t caret = entry.find('^');
      if (caret == std::string::npos) {
        EXPECT_TRUE(IsReward(ConvertTool::Parse<int>(entry).value_or(0))) << "day " << day << ": " << entry;
        continue;
      }
      const int modelId = ConvertTool::Parse<int>(entry.substr(0, caret)).value_or(0);
      EXPECT_FALSE(ModelData::Instance().GetName(modelId).empty()) << "day " << day << ": " << entry;
      EXPECT_TRUE(IsReward(ConvertTool::Parse<int>(entry.substr(caret + 1)).value_or(0))) << "day " << day << ": " << entry;
    }
  }
}

TEST_F(DailyContentTest, WheelSectorsArePrizesTheProfileHoldsAndTheSettingsFitThem) {
  TurnplateData& prizes = TurnplateData::Instance();
  ASSERT_EQ(prizes.GetItemCount(), 8);
  TurnplateJsonData& settings = TurnplateJsonData::Instance();
  const std::vector<int> weights = settings.GetProbability();
  // Must stay fatal: the loop indexes weights by sector, from 0 to 7.
  ASSERT_EQ(weights.size(), 8u);
  // A single sector may weigh zero, but the weights together must leave something to draw from.
  EXPECT_GT(std::accumulate(weights.begin(), weights.end(), 0), 0);
  for (int sector = 0; sector < 8; ++sector) {
    EXPECT_TRUE(ParseEnum<PlayerDataItemType>(prizes.GetItemType(sector)).has_value())
        << "sector " << sector << " \"" << prizes.GetItemType(sector) << "\": the wheel gives no phone credit";
    EXPECT_GT(prizes.GetAwardCount(sector), 0) << "sector " << sector;
    // The odds are kept in two places, the prize table and the wheel's settings, so a change to
    // one has to be made in the other too.
    EXPECT_EQ(prizes.GetProbability(sector), weights[sector]) << "sector " << sector << ": table and settings disagree";
  }
  EXPECT_GE(static_cast<int>(settings.GetIntervalTime().size()), settings.GetTotalTime()) << "a wait for every spin";
  EXPECT_EQ(settings.GetIntervalTime().front(), 0) << "the first spin of a day is ready at once";
}

TEST_F(DailyContentTest, DailyMissionChainsStartWhereTheDayDrawsThem) {
  const std::vector<DailyMissionDataStruct>& missions = DailyMissionCheckManager::Instance().missionList;
  ASSERT_GE(missions.size(), 6u);
  for (int first : DailyMissionCheckManager::GetRandomId()) {
    // Mission ids count from 1 and the list from 0. This bound keeps missions[first - 1] inside
    // the list.
    ASSERT_LE(first, static_cast<int>(missions.size()));
    // A drawn id must open a run of one mission type, so the mission before it has to be of
    // another type. For id 4 that compares missions[2] with missions[3]; id 1 has no predecessor
    // and is skipped.
    if (first > 1) {
      EXPECT_NE(missions[first - 2].missionType, missions[first - 1].missionType) << "a chain starts at " << first;
    }
  }
  for (std::size_t i = 0; i < missions.size(); ++i) {
    EXPECT_GT(missions[i].missionTarget, 0) << "mission " << i + 1;
    EXPECT_GT(missions[i].missionRewardCount, 0) << "mission " << i + 1;
    EXPECT_TRUE(missions[i].missionRewardType == 1 || missions[i].missionRewardType == 2) << "mission " << i + 1;
    // A chain is a run of neighbouring missions of the same type. Targets have to rise strictly
    // inside the run, while the first mission of the next type may start lower again.
    if (i > 0 && missions[i].missionType == missions[i - 1].missionType) {
      EXPECT_GT(missions[i].missionTarget, missions[i - 1].missionTarget) << "a chain's targets rise at " << i + 1;
    }
  }
}

TEST_F(DailyContentTest, AchievementsAreTwelveTypesOfThreeRisingTiersPayingRewardsThatExist) {
  AchievementData& table = AchievementData::Instance();
  ASSERT_EQ(table.GetDataRow(), 36);
  for (int id = 1; id <= 36; ++id) {
    // Rows are laid out in threes, which ties the type and the tier to the row id. Row 4 gives 3 /
    // 3 + 1 = type 2 and 3 % 3 + 1 = tier 1; row 36 gives type 12, tier 3.
    EXPECT_EQ(table.GetCheckType(id), (id - 1) / 3 + 1) << "row " << id;
    EXPECT_EQ(table.GetLevel(id), (id - 1) % 3 + 1) << "row " << id;
    // A first tier is not compared, since the row before it belongs to another type, and for row 1
    // there is none.
    if (table.GetLevel(id) > 1) {
      EXPECT_GT(table.GetTargetNum(id), table.GetTargetNum(id - 1)) << "row " << id;
    }
    const std::vector<int> rewards = table.GetRewardIdArr(id);
    ASSERT_EQ(rewards.size(), table.GetRewardCountArr(id).size()) << "row " << id;
    for (int reward : rewards) EXPECT_TRUE(IsReward(reward)) << "row " << id << ": reward " << reward;
  }
}

TEST_F(DailyContentTest, ConversionsTakeRaceDropsAndCostAtLeastOne) {
  ConvertCenterData& offers = ConvertCenterData::Instance();
  // Without this an empty table would pass, as the loop would not run at all.
  ASSERT_GT(offers.GetDataRow(), 0);
  for (int id = 1; id <= offers.GetDataRow(); ++id) {
    const int material = static_cast<int>(offers.GetFruitItemType(id));
    // This is a range test on enum values, so it depends on the declaration order of
    // PlayerDataItemType: an enumerator placed between Apple and Ganoderma would be accepted as a
    // material.
    EXPECT_TRUE(material >= static_cast<int>(PlayerDataItemType::Apple) && material <= static_cast<int>(PlayerDataItemType::Ganoderma))
        << "row " << id << ": the material is a fruit or herb";
    EXPECT_GE(offers.GetMaterialCount(id), 1) << "row " << id;
    EXPECT_FALSE(offers.GetTargetName(id).empty()) << "row " << id;
  }
}

}  // namespace
