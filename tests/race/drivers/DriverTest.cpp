/*
 * Checks the computer drivers' swerves and lane changes, cars placed from an item group, and what
 * the player's driver does with laps and buttons. The opponent tests use a fixture with the
 * referee off and forward speeds at zero, so a car moves sideways alone and distances stay as
 * placed. The other tests start a real race in a scene of their own. Random choices are pinned
 * down either by seeding or by checking a range instead of a value.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "data/tables/ItemGroupData.h"
#include "platform/Audio.h"
#include "platform/headless/HeadlessAudio.h"
#include "race/RaceTestScene.h"
#include "race/drivers/CreateOpponetCarManager.h"
#include "race/drivers/OpponenetCarControl.h"
#include "race/drivers/PlayerCarControl.h"

using namespace orvik;

namespace {

// Computer drivers on the test loop with the referee switched off, cars standing still.
class OpponentDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.data->SetIsPause(false);
    scene.manager->SetEnabled(false);
    for (Node* slot : scene.slots) slot->SetActive(false);
    scene.player->SetActive(false);
  }

  OpponenetCarControl& Driver(int slot, float len, float offset) {
    Node& node = *scene.slots[slot];
    node.SetActive(true);
    CarMove& car = *node.GetComponent<CarMove>();
    car.startPosLen = len;
    car.xOffset = offset;
    OpponenetCarControl& driver = *node.GetComponent<OpponenetCarControl>();
    // Init comes after the position is set and before the speeds are zeroed, so the driver begins
    // at the given place and then stands still there.
    driver.Init();
    car.speed = car.maxSpeed = car.acceleration = 0.0f;
    return driver;
  }

  racetest::Scene scene;
};

TEST_F(OpponentDriverTest, ACarCloseAheadMakesItSwerveAtTheNextLookAhead) {
  struct Case {
    float gap;
    bool swerves;
  };
  // The car behind looks 10 units ahead of its nose; a car's volume reaches 3.2 behind its node.
  for (const Case& test : {Case{8.0f, true}, Case{14.0f, false}}) {
    OpponenetCarControl& driver = Driver(0, 100.0f, 0.0f);
    Driver(1, 100.0f + test.gap, 0.0f);
    // The counter starts from zero, so three steps pass without a look and the fourth makes one,
    // whatever the previous case left behind.
    driver.checkForwarCount = 0;
    scene.Step(3);
    EXPECT_FALSE(driver.carMove->isChangeXOffset) << "the look-ahead runs every 4th step";
    scene.Step();
    EXPECT_EQ(driver.carMove->isChangeXOffset, test.swerves) << "gap " << test.gap;
    scene.slots[1]->SetActive(false);
    driver.carMove->isChangeXOffset = false;
  }
}

TEST_F(OpponentDriverTest, ALaneChangeGoesToTheFreeSideOrNowhere) {
  struct Case {
    bool carRight, carLeft;
    float lowest, highest;  // of the new target offset
  };
  // Negative offsets are to the right. A car beside it on the right sends the driver 2 to 4 units
  // left, one on the left sends it right by as much, and with both sides taken it stays where it
  // is.
  const Case cases[] = {
      {true, false, 2.0f, 4.0f},
      {false, true, -4.0f, -2.0f},
      {true, true, 0.0f, 0.0f},
  };
  for (const Case& test : cases) {
    OpponenetCarControl& driver = Driver(0, 100.0f, 0.0f);
    // A neighbour the case does not want is parked hundreds of units ahead, too far to count as
    // beside the driver.
    Driver(1, test.carRight ? 100.0f : 500.0f, -4.0f);
    Driver(2, test.carLeft ? 100.0f : 600.0f, 4.0f);
    driver.carMove->isChangeXOffset = false;
    driver.carMove->targetOffset = 0.0f;
    driver.ChangeOffsetRand();
    EXPECT_GE(driver.carMove->targetOffset, test.lowest);
    EXPECT_LE(driver.carMove->targetOffset, test.highest);
    // A lowest bound of 0 marks the case without a free side, where no move may start.
    EXPECT_EQ(driver.carMove->isChangeXOffset, test.lowest != 0.0f);
  }
}

TEST_F(OpponentDriverTest, TheFirstRandomLaneChangeComesNineToTwelveSecondsAfterTheStart) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    Device::SeedAll(seed);
    // The same slot is used for every seed and starts 300 units further on each time.
    OpponenetCarControl& driver = Driver(0, 100.0f + 300.0f * static_cast<float>(seed), 0.0f);
    driver.carMove->isChangeXOffset = false;
    int steps = 0;
    // The cap of 1000 steps, 20 s, ends the loop if no lane change comes; the upper bound below
    // then fails.
    while (!driver.carMove->isChangeXOffset && steps < 20 * 50) {
      scene.Step();
      ++steps;
    }
    EXPECT_GE(steps, 9 * 50) << "seed " << seed;
    EXPECT_LE(steps, 12 * 50 + 2) << "seed " << seed;
    driver.GetNode().SetActive(false);
  }
}

TEST(SceneCars, AnItemGroupPlacesDrivingCarsTheRefereeDoesNotCount) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  // In a position the first number is the offset and the third the length: the first car goes to
  // offset 3 at 120, the second to -6 at 180.
  ItemGroupData::Instance().LoadText(
      "Id,Note,Content\n7,Cars,SceneCar^3*0*120^0*0*0*1|SceneCar^-6*0*180^0*0*0*1|Nothing^0*0*1^0*0*0*1\n",
      "ItemGroupData");
  scene.world.GetPools().Get("ItemPool").RegisterTemplate("SceneCar", [](World& world) -> Node& {
    return RaceCarBuilder::BuildOpponentCar(world, nullptr, "SceneCar");
  });
  CreateOpponetCarManager& spawner =
      scene.world.CreateNode("Spawner").AddComponent<CreateOpponetCarManager>();
  EXPECT_EQ(spawner.CreateByID(7), 2) << "a name the pool does not know places nothing";
  std::vector<CarMove*> placed;
  spawner.GetNode().GetComponentsInChildren(placed);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_FLOAT_EQ(placed[0]->moveLen, 120.0f);
  EXPECT_FLOAT_EQ(placed[1]->xOffset, -6.0f);
  scene.Step(10);
  EXPECT_GT(placed[0]->moveLen, 120.0f) << "they drive";
  // Five is the player and the opponents of the race itself; the two placed cars must not raise
  // it.
  EXPECT_EQ(scene.manager->carMoveList.size(), 5u) << "and are not in the race";
}

TEST(PlayerDriver, TheLastLapSoundPlaysAsTheSecondToLastLapBegins) {
  // In a race of 3 laps the second-to-last begins when the first line is crossed. In a race of 2
  // it is the opening lap, which no line crossing begins, so the sound must not play.
  for (const auto& [laps, lastLapSounds] : {std::pair{3, 1}, std::pair{2, 0}}) {
    racetest::Scene scene("1,Test,,30," + std::to_string(laps) + ",201,Rank,,,900");
    HeadlessAudio audio;
    Audio::Set(&audio);
    ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
    CarMove& car = scene.PlayerCar();
    const float lap = scene.track->Path().pathLen;
    for (int k = 1; k <= laps; ++k) {
      // The car is set just short of the end of lap k and the two steps carry it over, so the
      // driver has then seen lap k + 1.
      car.moveLen = static_cast<float>(k) * lap - 0.01f;
      scene.Step(2);
      EXPECT_EQ(scene.player->GetComponent<PlayerCarControl>()->preCircleCount, k + 1);
    }
    const std::vector<std::string> played = audio.PlayedSounds();
    const auto count = std::count_if(played.begin(), played.end(), [](const std::string& path) {
      return path.find("LastLap") != std::string::npos;
    });
    EXPECT_EQ(count, lastLapSounds) << laps << " laps";
    // The audio object belongs to this turn of the loop, so it is taken out of use before it is
    // destroyed.
    Audio::Set(nullptr);
  }
}

TEST(PlayerDriver, TheSteeringButtonsHoldTheCarsFlagsAndTheLastPressWins) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  PlayerCarControl& driver = *scene.player->GetComponent<PlayerCarControl>();
  CarMove& car = scene.PlayerCar();
  driver.LeftDown();
  EXPECT_TRUE(car.isTurnLeft);
  driver.RightDown();
  EXPECT_TRUE(car.isTurnRight);
  EXPECT_FALSE(car.isTurnLeft) << "pressing right lets go of left";
  // Right took over from left, so letting go of left now must not disturb the right button.
  driver.LeftUp();
  EXPECT_TRUE(car.isTurnRight) << "releasing a button that is not held changes nothing";
  driver.RightUp();
  EXPECT_FALSE(car.isTurnLeft || car.isTurnRight);
  EXPECT_NEAR(driver.GetPathPercent(), car.moveLen / scene.manager->totalPathLen, 1e-6f);
}

}  // namespace
