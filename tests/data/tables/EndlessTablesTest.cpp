/*
 * Checks the tables behind the endless mode: the random choice of scenery, the time allowed per
 * lap, the list of opponents and the level file kept in the data folder. The scenery tests write
 * their own CSV first and then reset the singleton, so the next Instance call works from the new
 * rows.
 */
#include <set>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/tables/SelfLocalGameLevelData.h"
#include "data/tables/WuJingConfigData.h"
#include "data/tables/WuJingScenepathData.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace {

class EndlessTablesTest : public orvik::test::DataFixture {
 protected:
  EndlessTablesTest() { UseFixtureResources(); }
  // The two singletons outlive a test, so without the reset the next one would still see this
  // test's rows.
  ~EndlessTablesTest() override {
    WuJingScenepathData::ResetInstance();
    SelfLocalGameLevelData::ResetInstance();
  }
};

TEST_F(EndlessTablesTest, TheDrawNeverPicksTheLastSceneryRow) {
  WriteResource("Data/WuJingScenepathData.csv",
                "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime\r\n"
                "1,A,R,1,60,5,40\r\n2,B,R,2,60,5,40\r\n3,C,R,3,60,5,40\r\n4,D,R,4,60,5,40\r\n");
  WuJingScenepathData::ResetInstance();
  WuJingScenepathData& paths = WuJingScenepathData::Instance();
  orvik::RandomStream random(42);
  std::set<int> drawn;
  // 300 draws over three rows make it practically certain that each turns up, so the set
  // comparison shows both that 4 is never drawn and that 1 to 3 are all within reach. The fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 300; ++i) drawn.insert(paths.DrawPathId(random));
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  // The same seed draws the same rows.
  orvik::RandomStream first(7), second(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(paths.DrawPathId(first), paths.DrawPathId(second));
}

TEST_F(EndlessTablesTest, LapBudgetsShrinkToTheirFloor) {
  WriteResource("Data/WuJingScenepathData.csv",
                "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime\r\n"
                "1,A,R,1,60,5,40\r\n");
  WuJingScenepathData::ResetInstance();
  WuJingScenepathData& paths = WuJingScenepathData::Instance();
  // 60 less 5 for each lap reaches the floor of 40 at four laps; five laps would give 35 but stay
  // at 40.
  const float expected[] = {60, 55, 50, 45, 40, 40, 40};
  for (int laps = 0; laps < 7; ++laps) EXPECT_FLOAT_EQ(paths.GetLapTime(1, laps), expected[laps]);
}

TEST_F(EndlessTablesTest, OpponentsAreEveryCharacterAtThePlayersLevel) {
  // The last two digits are kept and the hundreds run from 1 to 5: 304 gives 104 to 504, the
  // player's own 304 included.
  EXPECT_EQ(WuJingConfigData::GetWujinOpponentIDList(304),
            (std::vector<int>{104, 204, 304, 404, 504}));
  EXPECT_EQ(WuJingConfigData::GetWujinOpponentIDList(101),
            (std::vector<int>{101, 201, 301, 401, 501}));
}

TEST_F(EndlessTablesTest, DeveloperLevelFileIsMadeWithItsHeaderAndReadFromTheDataFolder) {
  SelfLocalGameLevelData& local = SelfLocalGameLevelData::Instance();
  EXPECT_FALSE(orvik::Files::Exists(SelfLocalGameLevelData::kFileName));
  local.CheckAndInitData();
  ASSERT_TRUE(orvik::Files::Exists(SelfLocalGameLevelData::kFileName));
  EXPECT_EQ(*orvik::Files::ReadFirstLine(SelfLocalGameLevelData::kFileName),
            SelfLocalGameLevelData::kHeader);
  EXPECT_EQ(local.GetDataRow(), 0);
  EXPECT_FALSE(local.IsIDExist(3));

  // Row 4 leaves its third cell empty: it still counts as a data row, but IsIDExist does not
  // accept its id.
  orvik::Files::WriteAtomic(SelfLocalGameLevelData::kFileName,
                            std::string(SelfLocalGameLevelData::kHeader) +
                                "\r\n3,quick test,1|2,45,1,,Rank,Meadow,Asphalt,1\r\n"
                                "4,no groups,,30,2,,Rank,Meadow,Asphalt,1\r\n");
  // The instance has already read the file with only a header, so it must be told to read again.
  local.RefreshData();
  EXPECT_EQ(local.GetDataRow(), 2);
  EXPECT_TRUE(local.IsIDExist(3));
  EXPECT_FALSE(local.IsIDExist(4));
  EXPECT_EQ(local.GetCircleCount(3), 1);
  EXPECT_EQ(local.GetUseTime(3), 45);
}

}  // namespace
