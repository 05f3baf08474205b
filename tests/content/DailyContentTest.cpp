// The shipped tables of the daily features: every reward they name is a row of the reward
// table (or a character of the model table), and the wheel's settings fit its sectors.
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "data/ConvertTool.h"
#include "data/DataFixture.h"
#include "data/daily/TurnplateJsonData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RewardData.h"
#include "data/tables/SignInData.h"
#include "data/tables/TurnplateData.h"
#include "shared/PlayerDataItemType.h"

namespace {

class DailyContentTest : public orvik::test::DataFixture {
 protected:
  DailyContentTest() { Reset(); }
  ~DailyContentTest() override { Reset(); }
  static void Reset() {
    ModelData::ResetInstance();
    RewardData::ResetInstance();
    SignInData::ResetInstance();
    TurnplateData::ResetInstance();
    TurnplateJsonData::ResetInstance();
  }
  static bool IsReward(int id) { return !RewardData::Instance().GetName(id).empty(); }
};

TEST_F(DailyContentTest, SignInDaysNameRewardsAndCharactersThatExist) {
  SignInData& days = SignInData::Instance();
  ASSERT_EQ(days.GetDataRow(), 7);
  for (int day = 1; day <= 7; ++day) {
    const std::vector<std::string> entries = days.GetRewardIdArr(day);
    ASSERT_FALSE(entries.empty()) << "day " << day;
    EXPECT_LE(entries.size(), 3u) << "day " << day << ": the reward box has three slots";
    EXPECT_EQ(entries.size(), days.GetRewardCountArr(day).size()) << "day " << day;
    for (const std::string& entry : entries) {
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
  ASSERT_EQ(weights.size(), 8u);
  EXPECT_GT(std::accumulate(weights.begin(), weights.end(), 0), 0);
  for (int sector = 0; sector < 8; ++sector) {
    EXPECT_TRUE(ParseEnum<PlayerDataItemType>(prizes.GetItemType(sector)).has_value())
        << "sector " << sector << " \"" << prizes.GetItemType(sector) << "\": the wheel gives no phone credit";
    EXPECT_GT(prizes.GetAwardCount(sector), 0) << "sector " << sector;
    EXPECT_EQ(prizes.GetProbability(sector), weights[sector]) << "sector " << sector << ": table and settings disagree";
  }
  EXPECT_GE(static_cast<int>(settings.GetIntervalTime().size()), settings.GetTotalTime()) << "a wait for every spin";
  EXPECT_EQ(settings.GetIntervalTime().front(), 0) << "the first spin of a day is ready at once";
}

}  // namespace
