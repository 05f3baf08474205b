/*
 * Checks which lane the autoplay driver picks and that it steers there through the player's own
 * steering buttons. The tests start a race, freeze it, and then write lengths, offsets and speeds
 * by hand, so that a single step is enough for a new decision. Coins and traffic come from small
 * tables loaded as text and are placed by the item manager from a fixed list of groups. Those
 * tables are shared instances that outlive a scene, so they are reset at the end of the test or
 * case that filled them.
 */
#include <gtest/gtest.h>

#include "data/tables/ItemGroupData.h"
#include "data/tables/LevelData.h"
#include "data/tables/MissionData.h"
#include "data/tables/PropConfigData.h"
#include "outcome/results/MissionBoard.h"
#include "props/placement/CreatePropManager.h"
#include "props/placement/ItemTemplates.h"
#include "race/RaceTestScene.h"
#include "race/drivers/AutoplayDriver.h"
#include "race/drivers/PlayerCarControl.h"

TEST(AutoplayDriver, LeavesALaneBlockedAheadAndHoldsAFreeOne) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  AutoplayDriver& bot = scene.world.CreateNode("Bot").AddComponent<AutoplayDriver>();
  scene.Freeze();
  CarMove& me = scene.PlayerCar();
  me.xOffset = 0.0f;
  me.moveLen = 100.0f;
  // Every opponent stands in the middle lane just ahead; the rest of the road is open.
  for (int i = 1; i < static_cast<int>(scene.manager->carMoveList.size()); ++i) {
    CarMove& other = scene.Car(i);
    other.xOffset = 0.0f;
    // The nearest opponent stands at 110 + 5 = 115, which is 15 ahead of the player at 100.
    // Counting starts at 1 because entry 0 is not an opponent.
    other.moveLen = 110.0f + 5.0f * i;
  }
  scene.Step();
  EXPECT_NE(bot.TargetLane(), 0.0f);
  const PlayerCarControl& player = *PlayerCarControl::Instance();
  // Two bools that differ mean exactly one button is held; both or neither would fail.
  EXPECT_TRUE(player.isLeft != player.isRight) << "one steering button held towards the free lane";

  // Once the way ahead is clear and the car is on its lane, it lets go of the buttons.
  for (int i = 1; i < static_cast<int>(scene.manager->carMoveList.size()); ++i) scene.Car(i).moveLen = 0.0f;
  // Putting the car on the lane the bot already chose leaves it nothing to steer for.
  me.xOffset = bot.TargetLane();
  scene.Step();
  EXPECT_FALSE(player.isLeft);
  EXPECT_FALSE(player.isRight);
}

TEST(AutoplayDriver, GoesForTheCoinsAndRoundTheTrafficAhead) {
  racetest::Scene scene;
  // Group 1 is a row of three coins at offset 7.5 and lengths 10, 20 and 30; group 2 puts a
  // traffic car into that same lane.
  ItemGroupData::Instance().LoadText(
      "Id,Note,Content\n"
      "1,,CoinSmall^7.5* 0.0* 10.0^0.0* 0.0* 0.0* 1.0|CoinSmall^7.5* 0.0* 20.0^0.0* 0.0* 0.0* 1.0|"
      "CoinSmall^7.5* 0.0* 30.0^0.0* 0.0* 0.0* 1.0\n"
      "2,,NormalCar3^7.5* 0.0* 60.0^0.0* 0.0* 0.0* 1.0\n",
      "ItemGroupData");
  PropConfigData::Instance().LoadText("Id,AddCoin\n2,1\n33,6\n", "PropConfigData");
  ItemTemplates::Register(scene.world);
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  scene.Freeze();
  // The opponents are left at the start, so they do not block a lane further ahead.
  for (int i = 1; i < static_cast<int>(scene.manager->carMoveList.size()); ++i) scene.Car(i).moveLen = 0.0f;
  AutoplayDriver& bot = scene.world.CreateNode("Bot").AddComponent<AutoplayDriver>();
  CreatePropManager& items = scene.world.CreateNode("Items").AddComponent<CreatePropManager>();
  items.runState = CreatePropManager::State::TestList;
  items.itemGroupIDList = {"1", "2"};
  CarMove& me = scene.PlayerCar();
  me.moveLen = 0.0f;
  me.xOffset = 0.0f;
  // A dozen steps give the item manager time to place the groups and the bot time to see them.
  scene.Step(12);
  EXPECT_FLOAT_EQ(bot.TargetLane(), 7.5f) << "the coins' lane";

  // Past the coins, a lorry stands in that lane.
  me.moveLen = 35.0f;
  me.xOffset = 7.5f;
  scene.Step();
  EXPECT_NE(bot.TargetLane(), 7.5f);
  ItemGroupData::ResetInstance();
  PropConfigData::ResetInstance();
}

TEST(AutoplayDriver, RunsIntoTrafficItWouldSmashOnlyWhileTheLevelStillAsksForSmashedCars) {
  struct Case {
    const char* name;
    bool topSpeed;
    int smashedSoFar;
    bool aims;
  };
  const Case cases[] = {
      {"at top speed, two cars still to smash", true, 0, true},
      {"below top speed the car would be thrown back", false, 0, false},
      {"at top speed, the mission already achieved", true, 2, false},
  };
  // Each case builds its own scene and loads its tables afresh, so no placed car or mission count
  // is carried over.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    racetest::Scene scene;
    MissionData::Instance().LoadText(
        "Id,Desc,Icon,MissionType,ItemType,GameDes\n1,Smash N cars,prop_robot,CrashCar,Score,Smash traffic\n",
        "Data/MissionData");
    // Level 1 asks for mission 1 with a count of 2, so two smashed cars achieve it and none leaves
    // it open.
    LevelData::Instance().LoadText("Id,MissionIdList,MissionNumList\n1,1,2\n", "Data/LevelData");
    ItemGroupData::Instance().LoadText("Id,Note,Content\n1,,NormalCar3^7.5* 0.0* 60.0^0.0* 0.0* 0.0* 1.0\n",
                                       "ItemGroupData");
    PropConfigData::Instance().LoadText("Id,AddCoin\n33,6\n", "PropConfigData");
    ItemTemplates::Register(scene.world);
    ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
    scene.Freeze();
    for (int i = 1; i < static_cast<int>(scene.manager->carMoveList.size()); ++i) scene.Car(i).moveLen = 0.0f;
    scene.world.CreateNode("Board").AddComponent<MissionBoard>();
    AutoplayDriver& bot = scene.world.CreateNode("Bot").AddComponent<AutoplayDriver>();
    CreatePropManager& items = scene.world.CreateNode("Items").AddComponent<CreatePropManager>();
    items.runState = CreatePropManager::State::TestList;
    items.itemGroupIDList = {"1"};
    CarMove& me = scene.PlayerCar();
    me.moveLen = 0.0f;
    me.xOffset = 0.0f;
    scene.Step(12);
    scene.data->SetCrashCarCount(test.smashedSoFar);
    // The lorry stands in the lane the kart drives in.
    me.moveLen = 20.0f;
    me.xOffset = 7.5f;
    // Smashing takes top speed, so half of it stands for the car that would be slowed by the hit.
    me.speed = test.topSpeed ? me.maxSpeed : me.maxSpeed * 0.5f;
    scene.Step();
    // Staying on 7.5, the lane of the traffic car, means the bot aims at it; the other two cases
    // must leave that lane.
    EXPECT_EQ(bot.TargetLane() == 7.5f, test.aims);
    ItemGroupData::ResetInstance();
    PropConfigData::ResetInstance();
    MissionData::ResetInstance();
    LevelData::ResetInstance();
  }
}
