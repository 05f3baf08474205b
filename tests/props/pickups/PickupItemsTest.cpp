#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "data/tables/PropConfigData.h"
#include "platform/Audio.h"
#include "platform/Pool.h"
#include "platform/headless/HeadlessAudio.h"
#include "props/effects/PropControl.h"
#include "props/pickups/CoinProp.h"
#include "props/pickups/ColorEggProp.h"
#include "props/placement/ItemTemplates.h"
#include "race/RaceTestScene.h"
#include "race/traffic/NormalCarItem.h"

using namespace orvik;

namespace {

// Pick-ups and traffic on the test loop, with the racing cars held still where a test puts
// them and the contact pass running each step.
class PickupItemsTest : public ::testing::Test {
 protected:
  PickupItemsTest() {
    Audio::Set(&audio);
    PropConfigData::Instance().LoadText("Id,AddCoin\n1,5\n2,1\n31,5\n", "PropConfigData");
    ItemTemplates::Register(scene.world);
    pool = &scene.world.GetPools().Get(ItemBase::kPoolName);
    scene.Start(GameLevelModel::Rank);
    scene.Freeze();
    scene.manager->SetEnabled(false);
    scene.data->curMulti = 2;
  }
  ~PickupItemsTest() override {
    Audio::Set(nullptr);
    PropConfigData::ResetInstance();
  }

  // A racing car stopped at a length and offset.
  CarMove& Park(CarMove& car, float len, float offset) {
    car.startPosLen = len;
    car.xOffset = offset;
    car.StartRun();
    car.isRunning = false;
    car.speed = 0.0f;
    return car;
  }
  template <typename Item>
  Item& Lay(const char* prefab, const glm::vec3& at) {
    Node& node = *pool->Spawn(prefab);
    node.SetWorldPosition(at);
    Item& item = *node.GetComponent<Item>();
    item.Init();
    return item;
  }
  bool Played(const std::string& clip) const {
    for (const std::string& path : audio.PlayedSounds())
      if (path.find(clip) != std::string::npos) return true;
    return false;
  }

  HeadlessAudio audio;
  racetest::Scene scene;
  Pool* pool = nullptr;
};

TEST_F(PickupItemsTest, ACoinPaysOnlyThePlayerItsValueTimesTheMultiplierButVanishesForAnyone) {
  struct Case {
    const char* prefab;
    bool byPlayer;
    int coins;
    const char* sound;
  };
  for (const Case& test : {Case{"CoinBig", true, 10, "GetCoin"}, Case{"CoinSmall", true, 2, "Get0"},
                           Case{"CoinBig", false, 0, nullptr}}) {
    SCOPED_TRACE(std::string(test.prefab) + (test.byPlayer ? " by the player" : " by an opponent"));
    scene.data->SetCurCoin(0);
    audio.ClearRequests();
    CarMove& car = Park(test.byPlayer ? scene.PlayerCar() : scene.Car(1), 100.0f, 0.0f);
    CoinProp& coin = Lay<CoinProp>(test.prefab, car.GetNode().WorldPosition());
    scene.Step();
    EXPECT_FALSE(coin.GetNode().ActiveSelf()) << "taken and hidden";
    EXPECT_EQ(scene.data->curCoin(), test.coins);
    if (test.sound) EXPECT_TRUE(Played(test.sound));
    pool->Despawn(coin.GetNode());
    car.GetNode().SetWorldPosition(glm::vec3(500.0f));
    scene.Step();
  }
}

TEST_F(PickupItemsTest, AMagnetPullsACoinInFrontOfTheDrivingCarWhichTakesIt) {
  CarMove& car = Park(scene.PlayerCar(), 100.0f, 0.0f);
  car.isRunning = true;
  car.acceleration = 0.0f;
  car.speed = car.maxSpeed = 30.0f;
  CoinProp& coin = Lay<CoinProp>("CoinBig", car.GetNode().WorldPosition() + glm::vec3(6.0f, 0.0f, 12.0f));
  coin.UseAbsorbAnim(car.GetNode().Handle(), 0.0f, 1.0f);
  for (int step = 0; step < 20 && coin.GetNode().ActiveSelf(); ++step) scene.Step();
  EXPECT_FALSE(coin.GetNode().ActiveSelf());
  EXPECT_FALSE(coin.isUseAbsorbing);
  EXPECT_EQ(scene.data->curCoin(), 10);
}

TEST_F(PickupItemsTest, ACoinWhoseMagnetIsGoneMidFlightStaysOnTheRoadToBeTaken) {
  CarMove& car = Park(scene.PlayerCar(), 100.0f, 0.0f);
  Node& magnet = scene.world.CreateNode("MagnetCheck");
  magnet.SetWorldPosition(car.GetNode().WorldPosition() + glm::vec3(0.0f, 0.0f, 40.0f));
  const glm::vec3 start = car.GetNode().WorldPosition() + glm::vec3(0.0f, 0.0f, 20.0f);
  CoinProp& coin = Lay<CoinProp>("CoinBig", start);
  coin.UseAbsorbAnim(magnet.Handle(), 0.0f, 1.0f);
  scene.Step(2);
  ASSERT_TRUE(coin.isUseAbsorbing);
  scene.world.Destroy(magnet);
  scene.Step(20);
  EXPECT_TRUE(coin.GetNode().ActiveSelf()) << "not hidden with nobody to take it";
  EXPECT_FALSE(coin.isUseAbsorbing);
  EXPECT_GT(glm::distance(coin.GetNode().WorldPosition(), start), 1.0f) << "it stays where the flight stopped";

  // At the flight's end without a car, the coin waits for the car's own volume.
  coin.GetItem(nullptr);
  EXPECT_TRUE(coin.GetNode().ActiveSelf());
  EXPECT_EQ(scene.data->curCoin(), 0);
}

TEST_F(PickupItemsTest, AnEggCountsForTheRaceWhoeverTakesItEvenAtTheEndOfAMagnetFlight) {
  ColorEggProp& egg = Lay<ColorEggProp>("ColorEgg", glm::vec3(0.0f));
  egg.GetNode().SetActive(true);
  egg.GetItem(nullptr);
  EXPECT_EQ(scene.data->curEggCount, 1);
  EXPECT_FALSE(egg.GetNode().ActiveSelf());
  EXPECT_TRUE(Played("GetCoin"));
}

TEST_F(PickupItemsTest, TrafficSmashedAtTopSpeedPaysOnlyThePlayerAndShovesASlowerRacer) {
  struct Case {
    bool byPlayer;
    bool atTopSpeed;
    int coins;
    int smashed;
  };
  for (const Case& test : {Case{true, true, 10, 1}, Case{false, true, 0, 0}, Case{true, false, 0, 0}}) {
    SCOPED_TRACE(std::string(test.byPlayer ? "player" : "opponent") + (test.atTopSpeed ? " at top speed" : " below it"));
    scene.data->SetCurCoin(0);
    scene.data->SetCrashCarCount(0);
    Node& trafficNode = *pool->Spawn("NormalCar1");
    NormalCarItem& traffic = *trafficNode.GetComponent<NormalCarItem>();
    traffic.Init();
    traffic.InitNormalCarPos(203.0f, 0.0f);
    CarMove& racer = Park(test.byPlayer ? scene.PlayerCar() : scene.Car(1), 200.0f, 0.0f);
    racer.isRunning = true;
    racer.acceleration = 0.0f;
    racer.maxSpeed = 40.0f;
    racer.speed = test.atTopSpeed ? 40.0f : 30.0f;
    const float trafficSpeed = traffic.carMove->speed;
    scene.Step();
    EXPECT_EQ(scene.data->curCoin(), test.coins);
    EXPECT_EQ(scene.data->crashCarCount(), test.smashed);
    if (test.atTopSpeed) {
      EXPECT_FALSE(traffic.carMove->isRunning) << "smashed off the road";
      EXPECT_NEAR(racer.speed, 40.0f * 0.8f, 0.01f);
    } else {
      EXPECT_TRUE(traffic.carMove->isRunning);
      EXPECT_NEAR(traffic.carMove->speed, trafficSpeed + 20.0f, 0.01f) << "shoved ahead";
      EXPECT_NEAR(racer.speed, 0.6f * traffic.carMove->speed, 0.01f);
    }
    pool->Despawn(trafficNode);
    racer.isRunning = false;
    racer.GetNode().SetWorldPosition(glm::vec3(500.0f));
    scene.Step();
  }
}

}  // namespace
