/*
 * Checks the result list in two stages: first the pure ordering of cars for each race mode, then
 * the rows that show such an order. The ordering tests pass hand-made cars to OrderRows() and need
 * no scene. The row tests build the interface scene, give ShowRows() a finished order and read
 * back names, times and visibility, so a fault in one stage does not hide behind the other.
 */
#include "outcome/display/GameRankControler.h"

#include <gtest/gtest.h>

#include "outcome/display/GameRankItem.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "race/RaceSceneHarness.h"

using namespace orvik;
using T = UISceneModuleType;
using Entrant = GameRankControler::Entrant;

namespace {

// A time of -1 marks a car that has no finishing time.
struct Expected {
  int carId;
  float useTime;
};

void ExpectRows(const std::vector<GameRankControler::RankRow>& rows, const std::vector<Expected>& expected,
                const char* what) {
  // A wrong size ends the helper here, before the loop could read past the end of the expected
  // rows.
  ASSERT_EQ(rows.size(), expected.size()) << what;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].carId, expected[i].carId) << what << ", place " << i + 1;
    EXPECT_FLOAT_EQ(rows[i].useTime, expected[i].useTime) << what << ", place " << i + 1;
  }
}

TEST(GameRankOrderTest, EachModePlacesItsCarsAsTheRaceDecidedThem) {
  // The player (103) is entry 0, as the referee lists the cars.
  struct Case {
    const char* what;
    GameLevelModel mode;
    std::vector<Entrant> cars;
    bool timedOut;
    std::vector<Expected> rows;
  };
  // A car is given as id, whether it is the player, distance, time and whether it has finished.
  // The knock-out cases add a sixth value, which is true for the cars that receive the race time
  // in the expected rows.
  const std::vector<Case> cases = {
      {"arrivals by time, then the cars still driving by distance",
       GameLevelModel::Rank,
       {{103, true, 1500, 61.5f, true}, {201, false, 1510, 60.2f, true}, {301, false, 1300, 70, false},
        {401, false, 1400, 70, false}},
       false,
       {{201, 60.2f}, {103, 61.5f}, {401, -1}, {301, -1}}},
      {"cars arriving in the same step keep the referee's order, the player first",
       GameLevelModel::DualMeet,
       {{103, true, 1500, 61.5f, true}, {201, false, 1502, 61.5f, true}},
       false,
       {{103, 61.5f}, {201, 61.5f}}},
      {"a player out of time is never ahead of a car still in the race",
       GameLevelModel::LimitTime,
       {{103, true, 1400, 90, false}, {201, false, 900, 90, false}, {301, false, 1500, 80, true}},
       true,
       {{301, 80}, {201, -1}, {103, -1}}},
      {"a last car standing tops the knocked-out cars, the last one out first",
       GameLevelModel::Weedout,
       {{103, true, 2400, 0, true, true}, {201, false, 600, 0, true, false}, {301, false, 1500, 0, true, false},
        {401, false, 1100, 0, true, false}, {501, false, 1900, 0, true, false}},
       false,
       {{103, 88}, {501, -1}, {301, -1}, {401, -1}, {201, -1}}},
      {"a player knocked out with three left is third, however far it drove on since",
       GameLevelModel::Weedout,
       {{103, true, 2100, 0, true, true}, {201, false, 1800, 0, true, true}, {301, false, 2000, 0, true, true},
        {401, false, 900, 0, true, false}, {501, false, 1200, 0, true, false}},
       false,
       {{301, 88}, {201, 88}, {103, 88}, {501, -1}, {401, -1}}},
  };
  // The 88 passed here is the race time that the knock-out rows show. In the last case the player
  // has gone farthest, at 2100, and still comes third behind 2000 and 1800. In the time-out case
  // 1400 would beat 900 by distance, but the player goes last.
  for (const Case& c : cases) ExpectRows(GameRankControler::OrderRows(c.mode, c.cars, 88.0f, c.timedOut), c.rows, c.what);
}

class GameRankTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override {
    // The text goes straight into the singleton without a file, and supplies names and portraits
    // for the three car ids used below.
    ModelData::Instance().LoadText(
        "Id,Name,PlayerIcon,MaxLevel\n103,Tobi,icon_tobi,5\n201,Mira,icon_mira,5\n301,Otto,icon_otto,5\n",
        "Data/ModelData");
    BuildScene();
    rank = static_cast<GameRankControler*>(manager->GetBox(T::GameRank));
  }
  GameRankControler* rank = nullptr;
};

TEST_F(GameRankTest, RowsShowNamePortraitAndTimeAndOnlyAsManyAsThereAreBothCarsAndSlots) {
  manager->ShowModule(T::GameRank);
  // The rows are shown in the order given and numbered from 1 by position; nothing is sorted here.
  // The negative time of the third row switches it to the unfinished text.
  rank->ShowRows({{201, 60.2f, false}, {103, 9.07f, true}, {301, -1.0f, false}});
  const GameRankItem& first = *rank->itemList[0];
  EXPECT_EQ(first.rankIndexText->Text(), "1");
  EXPECT_EQ(first.nameText->Text(), "Mira");
  EXPECT_EQ(first.iconSprite->SpriteName(), "icon_mira");
  EXPECT_EQ(first.timeText->Text(), "1:00:20");
  EXPECT_FALSE(first.particleGO->ActiveSelf());
  const GameRankItem& player = *rank->itemList[1];
  EXPECT_EQ(player.timeText->Text(), "0:09:07");
  EXPECT_TRUE(player.particleGO->ActiveSelf()) << "the player's row is lit";
  const GameRankItem& unfinished = *rank->itemList[2];
  EXPECT_FALSE(unfinished.timeText->GetNode().ActiveSelf());
  EXPECT_TRUE(unfinished.unFinishText->GetNode().ActiveSelf());
  EXPECT_EQ(unfinished.unFinishText->Text(), "Un Finish");
  for (int i = 3; i < GameRankControler::kRowSlots; ++i)
    EXPECT_FALSE(rank->itemList[i]->GetNode().ActiveSelf()) << "slot " << i << " has no car";

  // Two rows more than there are slots: the surplus must be ignored, and the slots hidden by the
  // previous call must come back.
  std::vector<GameRankControler::RankRow> crowd(GameRankControler::kRowSlots + 2, {103, 50.0f, false});
  rank->ShowRows(crowd);
  for (GameRankItem* item : rank->itemList) EXPECT_TRUE(item->GetNode().ActiveSelf());

  // Rows start one after another, so the wait covers the delays of all slots plus one full slide,
  // enough for the last row to arrive.
  ui.Seconds(GameRankControler::kRowSlideTime + GameRankControler::kRowStagger * GameRankControler::kRowSlots);
  for (GameRankItem* item : rank->itemList) EXPECT_NEAR(item->GetNode().localPosition.x, 0.0f, 0.01f) << "slid in";
}

}  // namespace
