/*
 * Checks how a level's missions are judged against the counters of a race and how the board's rows
 * show them. Board writes a one-level table from the ids and targets a test gives, then puts a
 * CarManager and a MissionBoard into the world. Counters set on data can earn a star at once,
 * while CheckMission gives the final verdict at the end of the race; both write to StarCount in
 * the same record. Clock and rank limit are shared through cars.
 */
#include "outcome/results/MissionBoard.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/tables/LevelData.h"
#include "data/tables/MissionData.h"
#include "platform/UIText.h"
#include "race/RaceSceneHarness.h"
#include "race/rules/CarManager.h"

using namespace orvik;

namespace {

// The Id is what a level's MissionIdList names, and MissionType decides which race counter the
// mission is held against; the target comes from the level, not from here.
constexpr std::string_view kMissions =
    "Id,Desc,Icon,MissionType,ItemType,GameDes\n"
    "1,Finish in time,addtime_1,LimitTime,Score,Beat the clock\n"
    "2,Top N,score_1,Ranking,Score,Top places\n"
    "3,Collect N coins,coin_1,Coin,Coin,Collect coins\n"
    "4,Fewer than N bumps,shield_1,Crash,Score,Avoid karts\n"
    "5,Use N props,prop_missile,Item,Score,Use props\n"
    "6,Fewer than N hits,shield_1,BeHitByItem,Score,Dodge props\n"
    "7,Speed up N times,speedup_1,SpeedUp,SpeedUp,Speed up\n"
    "8,Smash N cars,prop_robot,CrashCar,Score,Smash traffic\n";

// A race record with one mission of the level, its counter scripted by the test.
class MissionBoardTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override {
    MissionData::Instance().LoadText(kMissions, "Data/MissionData");
    BuildScene();
  }
  // MissionData is one instance for the whole process, so these rows would otherwise stay loaded
  // for tests that run later.
  void TearDown() override { MissionData::ResetInstance(); }

  // Ids and targets are lists split by |, paired by position: "3|4" with "10|3" asks for 10 coins
  // and fewer than 3 bumps. The CarManager is made before the board, which sets minRank on it, and
  // one frame runs before the test gets the board.
  MissionBoard& Board(const std::string& ids, const std::string& targets) {
    LevelData::Instance().LoadText("Id,MissionIdList,MissionNumList\n1," + ids + "," + targets + "\n",
                                   "Data/LevelData");
    Node& field = ui.world.CreateNode("Manager");
    cars = &field.AddComponent<CarManager>();
    board = &MissionBoard::Create(ui.world.CreateNode("Display"), glm::vec2(0.0f));
    ui.Frames(1);
    return *board;
  }

  CarManager* cars = nullptr;
  MissionBoard* board = nullptr;
};

// One mission with one counter value. A case with liveStar also has finalStar, since a star earned
// during the race is kept at the end.
struct Case {
  const char* name;
  int missionId;
  int target;
  std::function<void(GameData&, int)> count;
  int value;
  bool liveStar;   // achieved the moment the count is reached
  bool finalStar;  // achieved once the race is won
};

// Coins, props used and speed-ups can earn their star during the race, as reaching the target
// settles them. Bumps, hits and rank can still turn bad, so two bumps under a limit of three give
// nothing until CheckMission.
TEST_F(MissionBoardTest, EachKindOfMissionAgainstItsRaceCounter) {
  const std::vector<Case> cases{
      {"30 coins of 30", 3, 30, [](GameData& d, int v) { d.SetCurCoin(v); }, 30, true, true},
      {"29 coins of 30", 3, 30, [](GameData& d, int v) { d.SetCurCoin(v); }, 29, false, false},
      {"two bumps under three", 4, 3, [](GameData& d, int v) { d.SetCrashCount(v); }, 2, false, true},
      {"three bumps, not under three", 4, 3, [](GameData& d, int v) { d.SetCrashCount(v); }, 3, false, false},
      {"two props used of two", 5, 2, [](GameData& d, int v) { d.SetItemUseCount(v); }, 2, true, true},
      {"one hit under two", 6, 2, [](GameData& d, int v) { d.SetBeHitCount(v); }, 1, false, true},
      {"two hits, not under two", 6, 2, [](GameData& d, int v) { d.SetBeHitCount(v); }, 2, false, false},
      {"one speed-up of one", 7, 1, [](GameData& d, int v) { d.SetSpeeedUpCount(v); }, 1, true, true},
      {"three cars smashed of four", 8, 4, [](GameData& d, int v) { d.SetCrashCarCount(v); }, 3, false, false},
      {"second, top two", 2, 2, [](GameData& d, int v) { d.SetRank(v); }, 2, false, true},
      {"third, not top two", 2, 2, [](GameData& d, int v) { d.SetRank(v); }, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one race record, so stars and finished missions of the case before would
    // spoil the counts.
    data->StarCount = 0;
    data->completeMissionIds.clear();
    data->IsWin = false;
    MissionBoard& missions = Board(std::to_string(c.missionId), std::to_string(c.target));
    c.count(*data, c.value);
    EXPECT_EQ(data->StarCount, c.liveStar ? 1 : 0);
    // For a mission already earned live this must not add a second star: StarCount stays at 1.
    missions.CheckMission();
    EXPECT_EQ(data->StarCount, c.finalStar ? 1 : 0);
    EXPECT_EQ(data->completeMissionIds, c.finalStar ? std::vector<int>{c.missionId} : std::vector<int>{});
    // The old board and cars have to leave the world before the next case sets its counter, or two
    // boards would stand over the same record.
    ui.world.Destroy(missions.GetNode());
    ui.world.Destroy(cars->GetNode());
    ui.Frames(1);
  }
}

TEST_F(MissionBoardTest, TheRowsFollowTheCountersAndARankMissionSetsTheRankToWin) {
  MissionBoard& missions = Board("2|3|1", "2|30|0");
  EXPECT_EQ(cars->minRank, 2);
  const MissionBoard::MissionStruct& coins = missions.missionList[1];
  EXPECT_EQ(coins.countText->Text(), "0/30");
  EXPECT_EQ(coins.desText->Text(), "Collect coins");
  data->SetCurCoin(12);
  EXPECT_EQ(coins.countText->Text(), "12/30");
  // 60 - 47.655 leaves 12.345 s, shown as 12 seconds and 34 hundredths. The row is brought up to
  // date by a frame of a running race, hence the end of the pause first.
  cars->totalUseTime = 60.0f;
  cars->playerUseTime = 47.655f;
  data->SetIsPause(false);
  ui.Frames(1);
  EXPECT_EQ(missions.missionList[2].countText->Text(), "12:34") << "seconds and hundredths left";
  // Both values are past the target of 30, so the second change meets a mission that is already
  // done.
  data->SetCurCoin(31);
  data->SetCurCoin(35);
  EXPECT_EQ(data->StarCount, 1) << "a live star counts once";
}

// The speed-up mission is fourth in the list and has no row, so its countText is null; code that
// updates rows must allow for that. It earns its star all the same.
TEST_F(MissionBoardTest, ALevelWithoutARankMissionWinsAtFifthAndExtraMissionsAreJudgedUnseen) {
  MissionBoard& missions = Board("3|4|6|7", "10|3|2|1");
  EXPECT_EQ(cars->minRank, 5);
  ASSERT_EQ(missions.missionList.size(), 4u);
  EXPECT_EQ(missions.missionList[3].countText, nullptr) << "three rows on the board";
  data->SetSpeeedUpCount(1);
  EXPECT_EQ(data->StarCount, 1);
}

TEST_F(MissionBoardTest, TheTimeMissionIsJudgedAtTheFinishNotAtTheLastFrame) {
  MissionBoard& missions = Board("1", "0");
  cars->totalUseTime = 30.0f;
  cars->playerUseTime = 29.0f;
  data->SetIsPause(false);
  ui.Frames(1);
  // The last frame saw 29 of 30 seconds used. No frame runs after this change, so CheckMission has
  // to read the clock itself to see that the time is over.
  cars->playerUseTime = 30.5f;
  missions.CheckMission();
  EXPECT_EQ(data->StarCount, 0);
}

}  // namespace
