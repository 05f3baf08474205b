#include <gtest/gtest.h>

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
    other.moveLen = 110.0f + 5.0f * i;
  }
  scene.Step();
  EXPECT_NE(bot.TargetLane(), 0.0f);
  const PlayerCarControl& player = *PlayerCarControl::Instance();
  EXPECT_TRUE(player.isLeft != player.isRight) << "one steering button held towards the free lane";

  // Once the way ahead is clear and the car is on its lane, it lets go of the buttons.
  for (int i = 1; i < static_cast<int>(scene.manager->carMoveList.size()); ++i) scene.Car(i).moveLen = 0.0f;
  me.xOffset = bot.TargetLane();
  scene.Step();
  EXPECT_FALSE(player.isLeft);
  EXPECT_FALSE(player.isRight);
}
