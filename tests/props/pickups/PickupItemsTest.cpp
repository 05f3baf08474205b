/*
 * Checks what pick-ups and traffic do to the car that meets them: coins paid, props held,
 * speed-ups started, counters raised, items hidden. The fixture loads a small prop table, starts a
 * rank race and holds it still, so the cars go only where a test parks or drives them. A test lays
 * an item from the pool, brings a car onto it, steps the scene so the contact pass sees both, then
 * reads the race data, the car's prop control and the item's active state. A few tests call
 * GetItem directly, to try cases such as a take with no car at all. The prop table and the audio
 * hook are shared by the whole process, so the destructor clears both.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/tables/PropConfigData.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Pool.h"
#include "platform/headless/HeadlessAudio.h"
#include "props/effects/PropControl.h"
#include "props/pickups/CoinProp.h"
#include "props/drops/DropItemManage.h"
#include "props/pickups/ColorEggProp.h"
#include "props/pickups/LiBaoProp.h"
#include "props/pickups/RandomProp.h"
#include "props/pickups/SimplePickups.h"
#include "props/placement/ItemOtherInfo.h"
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
    // The player's boxes hold a missile or a green shell, the opponents' always a banana peel.
    std::string props = "Id,AddCoin,SkillTime,PropRate,NPCPropRate\n1,5,0,0,0\n2,1,0,0,0\n31,5,0,0,0\n";
    // The loop writes rows such as "15,0,3,0.5,0" and "16,0,3,0,1". Ids 15 and 22 share the
    // player's odds evenly and 16 holds all of the opponents', so an opponent's draw has a single
    // possible result and needs no seed.
    for (int id = 11; id <= 25; ++id)
      props += std::to_string(id) + ",0,3," + (id == 15 || id == 22 ? "0.5" : "0") + "," + (id == 16 ? "1" : "0") + "\n";
    PropConfigData::Instance().LoadText(props, "PropConfigData");
    ItemTemplates::Register(scene.world);
    pool = &scene.world.GetPools().Get(ItemBase::kPoolName);
    scene.world.CreateNode("Drops").AddComponent<DropItemManage>();
    scene.Start(GameLevelModel::Rank);
    scene.Freeze();
    scene.manager->SetEnabled(false);
    // With a multiplier of 2, an AddCoin of 5 is expected as 10 coins and one of 1 as 2. The tests
    // below rely on these sums.
    scene.data->curMulti = 2;
  }
  ~PickupItemsTest() override {
    // The hook points at a member of this fixture, so it is cleared in the destructor's body,
    // before that member is destroyed.
    Audio::Set(nullptr);
    PropConfigData::ResetInstance();
  }

  // A racing car stopped at a length and offset.
  CarMove& Park(CarMove& car, float len, float offset) {
    car.startPosLen = len;
    car.xOffset = offset;
    car.StartRun();
    // Cleared after StartRun, not before, so that the call cannot leave the car moving.
    car.isRunning = false;
    car.speed = 0.0f;
    return car;
  }
  // The car at a steady 30 along the middle lane.
  CarMove& Drive(CarMove& car, float len) {
    Park(car, len, 0.0f);
    // Park has just stopped the car, so it is set running again. With no acceleration and its
    // speed equal to maxSpeed it keeps 30, which is 0.6 units in a step of 0.02 seconds.
    car.isRunning = true;
    car.acceleration = 0.0f;
    car.speed = car.maxSpeed = 30.0f;
    return car;
  }
  // Spawns a prefab, places it and only then calls Init, so Init finds the item where it will lie.
  // The prefab must be registered and must carry an Item component, as both pointers are used
  // unchecked.
  template <typename Item>
  Item& Lay(const char* prefab, const glm::vec3& at) {
    Node& node = *pool->Spawn(prefab);
    node.SetWorldPosition(at);
    Item& item = *node.GetComponent<Item>();
    item.Init();
    return item;
  }
  // Puts a car on an item for one step of contacts, then takes it well away again.
  void Touch(CarMove& car, const Node& item) {
    // The first step makes the contact; the second runs with the car away, so the contact is over
    // before the next Touch. Each call waits at another z (20, 40, 60 and so on), which keeps
    // parked cars from meeting each other.
    car.GetNode().SetWorldPosition(item.WorldPosition());
    scene.Step();
    car.GetNode().SetWorldPosition(glm::vec3(500.0f, 0.0f, static_cast<float>(++parked) * 20.0f));
    scene.Step();
  }
  // Matches any part of a path, over everything requested since the last ClearRequests.
  bool Played(const std::string& clip) const {
    for (const std::string& path : audio.PlayedSounds())
      if (path.find(clip) != std::string::npos) return true;
    return false;
  }

  // Declared before the scene so that it is destroyed after it.
  HeadlessAudio audio;
  racetest::Scene scene;
  Pool* pool = nullptr;
  int parked = 0;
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
    // The cases share one scene, so coins and sounds are cleared or an earlier case would count
    // towards the next.
    scene.data->SetCurCoin(0);
    audio.ClearRequests();
    CarMove& car = Park(test.byPlayer ? scene.PlayerCar() : scene.Car(1), 100.0f, 0.0f);
    CoinProp& coin = Lay<CoinProp>(test.prefab, car.GetNode().WorldPosition());
    scene.Step();
    EXPECT_FALSE(coin.GetNode().ActiveSelf()) << "taken and hidden";
    EXPECT_EQ(scene.data->curCoin(), test.coins);
    // The opponent's case has a null sound, so nothing is checked there about what is played.
    if (test.sound) {
      EXPECT_TRUE(Played(test.sound));
    }
    pool->Despawn(coin.GetNode());
    // The car leaves and a step runs before the next case lays a coin at that same place.
    car.GetNode().SetWorldPosition(glm::vec3(500.0f));
    scene.Step();
  }
}

TEST_F(PickupItemsTest, AMagnetPullsACoinInFrontOfTheDrivingCarWhichTakesIt) {
  CarMove& car = Drive(scene.PlayerCar(), 100.0f);
  CoinProp& coin = Lay<CoinProp>("CoinBig", car.GetNode().WorldPosition() + glm::vec3(6.0f, 0.0f, 12.0f));
  coin.UseAbsorbAnim(car.GetNode().Handle(), 0.0f, 1.0f);
  // Gives the flight at most 20 steps, or 0.4 seconds, in which the car itself covers about 12
  // units. The loop ends as soon as the coin is hidden, and the checks after it fail if it never
  // was.
  for (int step = 0; step < 20 && coin.GetNode().ActiveSelf(); ++step) scene.Step();
  EXPECT_FALSE(coin.GetNode().ActiveSelf());
  EXPECT_FALSE(coin.isUseAbsorbing);
  EXPECT_EQ(scene.data->curCoin(), 10);
}

TEST_F(PickupItemsTest, ACoinWhoseMagnetIsGoneMidFlightStaysOnTheRoadToBeTaken) {
  CarMove& car = Park(scene.PlayerCar(), 100.0f, 0.0f);
  Node& magnet = scene.world.CreateNode("MagnetCheck");
  // The magnet is 40 ahead and the coin 20 ahead, so the coin flies away from the parked car and
  // cannot be taken by touching it.
  magnet.SetWorldPosition(car.GetNode().WorldPosition() + glm::vec3(0.0f, 0.0f, 40.0f));
  const glm::vec3 start = car.GetNode().WorldPosition() + glm::vec3(0.0f, 0.0f, 20.0f);
  CoinProp& coin = Lay<CoinProp>("CoinBig", start);
  coin.UseAbsorbAnim(magnet.Handle(), 0.0f, 1.0f);
  // Two steps get the flight under way, which the ASSERT confirms; without it, destroying the
  // magnet would prove nothing.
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
  // Shown by hand, so that the later check proves GetItem hid it, whatever Init left. A coin given
  // the same null stays on the road, while an egg is counted and hidden.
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
  // An opponent at top speed still smashes the car and is slowed by it, but neither coins nor the
  // crash count change. The third case runs at 30 of 40, so it shoves instead of smashing.
  for (const Case& test : {Case{true, true, 10, 1}, Case{false, true, 0, 0}, Case{true, false, 0, 0}}) {
    SCOPED_TRACE(std::string(test.byPlayer ? "player" : "opponent") + (test.atTopSpeed ? " at top speed" : " below it"));
    scene.data->SetCurCoin(0);
    scene.data->SetCrashCarCount(0);
    Node& trafficNode = *pool->Spawn("NormalCar1");
    NormalCarItem& traffic = *trafficNode.GetComponent<NormalCarItem>();
    traffic.Init();
    // Laid 3 ahead of the racer's 200, near enough for a contact in the single step below.
    traffic.InitNormalCarPos(203.0f, 0.0f);
    CarMove& racer = Park(test.byPlayer ? scene.PlayerCar() : scene.Car(1), 200.0f, 0.0f);
    racer.isRunning = true;
    racer.acceleration = 0.0f;
    racer.maxSpeed = 40.0f;
    racer.speed = test.atTopSpeed ? 40.0f : 30.0f;
    // Read before the step, because a shove changes it.
    const float trafficSpeed = traffic.carMove->speed;
    scene.Step();
    EXPECT_EQ(scene.data->curCoin(), test.coins);
    EXPECT_EQ(scene.data->crashCarCount(), test.smashed);
    if (test.atTopSpeed) {
      EXPECT_FALSE(traffic.carMove->isRunning) << "smashed off the road";
      // A smash costs a fifth of the speed: 40 becomes 32.
      EXPECT_NEAR(racer.speed, 40.0f * 0.8f, 0.01f);
    } else {
      EXPECT_TRUE(traffic.carMove->isRunning);
      EXPECT_NEAR(traffic.carMove->speed, trafficSpeed + 20.0f, 0.01f) << "shoved ahead";
      // Uses the traffic car's speed after the shove. If it had driven at 10, the shove would make
      // it 30 and leave the racer at 18.
      EXPECT_NEAR(racer.speed, 0.6f * traffic.carMove->speed, 0.01f);
    }
    pool->Despawn(trafficNode);
    racer.isRunning = false;
    racer.GetNode().SetWorldPosition(glm::vec3(500.0f));
    scene.Step();
  }
}

TEST_F(PickupItemsTest, ABoxDrawsByTheTakersOddsAndStaysEmptyForThreeSecondsOfRaceTime) {
  CarMove& player = Park(scene.PlayerCar(), 100.0f, 0.0f);
  CarMove& rival = Park(scene.Car(1), 100.0f, 10.0f);
  RandomProp& box = Lay<RandomProp>("PropBox", player.GetNode().WorldPosition() + glm::vec3(0, 0, 30));
  Touch(player, box.GetNode());
  EXPECT_THAT(player.propCon->curHavePropId, testing::AnyOf(15, 22)) << "the player's odds";
  EXPECT_EQ(scene.data->curBoxCount, 1);
  EXPECT_TRUE(box.IsEmpty());
  Touch(rival, box.GetNode());
  EXPECT_EQ(rival.propCon->curHavePropId, 0) << "an empty box gives nothing";

  // Paused time does not fill it again.
  scene.data->SetIsPause(true);
  // 200 steps are 4 seconds, longer than the three-second refill, so a box that counted paused
  // time would be full by now.
  scene.Step(200);
  EXPECT_TRUE(box.IsEmpty());
  scene.data->SetIsPause(false);
  // Three seconds make 150 steps. Three unpaused steps have already passed since the box was
  // taken, so a fraction lost in the cast does not matter.
  scene.Step(static_cast<int>(RandomProp::kRefillTime / 0.02f));
  ASSERT_FALSE(box.IsEmpty());
  Touch(rival, box.GetNode());
  EXPECT_EQ(rival.propCon->curHavePropId, 16) << "the opponents' odds";
}

TEST_F(PickupItemsTest, TheSameSeedDrawsTheSameBoxesAndTheOddsShowInTheDraws) {
  CarMove& player = Park(scene.PlayerCar(), 100.0f, 0.0f);
  RandomProp& box = Lay<RandomProp>("PropBox", player.GetNode().WorldPosition() + glm::vec3(0, 0, 30));
  const auto draws = [&] {
    // Seeding inside the lambda starts both runs from the same state.
    Device::SeedAll(11);
    std::vector<int> props;
    for (int i = 0; i < 20; ++i) {
      // Init fills the box again at once, which saves waiting out the refill before each of the 20
      // draws.
      box.Init();
      Touch(player, box.GetNode());
      props.push_back(player.propCon->curHavePropId);
    }
    return props;
  };
  const std::vector<int> first = draws();
  EXPECT_EQ(draws(), first);
  // With even odds, 20 draws would miss one of the two props only about once in 500,000 seeds, and
  // the fixed seed makes the outcome the same on every run.
  EXPECT_THAT(first, testing::Contains(15));
  EXPECT_THAT(first, testing::Contains(22));
  EXPECT_THAT(first, testing::Each(testing::AnyOf(15, 22)));
}

TEST_F(PickupItemsTest, ABoxWithAFixedPropHandsItToEveryoneAndForgetsItWhenLaidPlain) {
  CarMove& player = Park(scene.PlayerCar(), 100.0f, 0.0f);
  CarMove& rival = Park(scene.Car(1), 100.0f, 10.0f);
  RandomProp& box = Lay<RandomProp>("PropBox", player.GetNode().WorldPosition() + glm::vec3(0, 0, 30));
  // Prop 23 has a rate of 0 for the player and for opponents alike, so holding it can only come
  // from the fixed text, not from a draw. The Init before each touch must refill the box without
  // losing that prop.
  ItemOtherInfo::SetOtherInfoOfTrans(box.GetNode(), "7&23");
  EXPECT_EQ(box.id, 7);
  EXPECT_EQ(box.propId, 23);
  for (CarMove* car : {&player, &rival}) {
    box.Init();
    Touch(*car, box.GetNode());
    EXPECT_EQ(car->propCon->curHavePropId, 23);
  }
  ItemOtherInfo::SetOtherInfoOfTrans(box.GetNode(), "");
  EXPECT_EQ(box.propId, 0) << "a box laid plain draws again";
}

TEST_F(PickupItemsTest, APadSpeedsUpEveryCarThatCrossesItButNotOneInASpeedUp) {
  CarMove& player = Park(scene.PlayerCar(), 100.0f, 0.0f);
  CarMove& rival = Park(scene.Car(1), 100.0f, 10.0f);
  SpeedUpProp& pad = Lay<SpeedUpProp>("SpeedPad", player.GetNode().WorldPosition() + glm::vec3(0, 0, 30));
  Touch(player, pad.GetNode());
  Touch(rival, pad.GetNode());
  EXPECT_TRUE(player.propCon->isSpeedAdd);
  EXPECT_TRUE(rival.propCon->isSpeedAdd);
  EXPECT_TRUE(pad.GetNode().ActiveSelf()) << "a pad is never used up";
  // Two cars have crossed, but only the player's crossing is counted.
  EXPECT_EQ(scene.data->curSpeedPadCount, 1) << "the player's crossings";

  CarMove& other = Park(scene.Car(2), 100.0f, -10.0f);
  // The speed-up has to be running before the touch, since the pad's effect depends on it.
  other.propCon->StartSpeedUp(5.0f);
  Touch(other, pad.GetNode());
  EXPECT_FALSE(other.propCon->isSpeedAdd) << "extra speed waits out a speed-up";
}

TEST_F(PickupItemsTest, APropOnTheRoadIsHeldByTheCarThatTakesIt) {
  CarMove& player = Park(scene.PlayerCar(), 100.0f, 0.0f);
  CommonProp& shell = Lay<CommonProp>("FixedProp22", player.GetNode().WorldPosition() + glm::vec3(0, 0, 30));
  Touch(player, shell.GetNode());
  EXPECT_EQ(player.propCon->curHavePropId, 22);
  EXPECT_FALSE(shell.GetNode().ActiveSelf());
}

TEST_F(PickupItemsTest, TheGiftBagHidesWithoutAnOfferAndGivesThePlayerFlyBombsWithoutPausing) {
  for (const char* mode : {"Level", "WuJin"}) {
    PlayerData::Instance().SetGameMode(mode);
    // A static flag shared by all bags, so it is reset before each one is laid.
    LiBaoProp::isShow = false;
    LiBaoProp& bag = Lay<LiBaoProp>("GiftBag", glm::vec3(0.0f));
    EXPECT_FALSE(bag.GetNode().ActiveSelf()) << mode << ": no level offers its gift in this game";
    pool->Despawn(bag.GetNode());
  }
  LiBaoProp& bag = Lay<LiBaoProp>("GiftBag", glm::vec3(0.0f));
  // Init has hidden the bag, so it is shown by hand before the opponent and then the player try to
  // take it.
  bag.GetNode().SetActive(true);
  bag.GetItem(scene.Car(1).propCon);
  EXPECT_TRUE(bag.GetNode().ActiveSelf()) << "only the player takes it";
  const int used = scene.data->itemUseCount();
  bag.GetItem(scene.PlayerCar().propCon);
  EXPECT_FALSE(bag.GetNode().ActiveSelf());
  EXPECT_EQ(scene.data->itemUseCount(), used + 1) << "the fly bombs are fired";
  EXPECT_FALSE(scene.data->IsPause()) << "no screen to wait for";
}

TEST_F(PickupItemsTest, ThePlayersMagnetPullsTheCoinsAroundIt) {
  CarMove& car = Drive(scene.PlayerCar(), 100.0f);
  CoinProp& coin = Lay<CoinProp>("CoinBig", car.GetNode().WorldPosition() + glm::vec3(7.0f, 0.0f, 6.0f));
  // The coin lies 7 aside and 6 ahead. Seeing it survive two steps first shows that the magnet,
  // and not plain contact, takes it later.
  scene.Step(2);
  EXPECT_TRUE(coin.GetNode().ActiveSelf()) << "out of the car's reach";
  car.propCon->StartMagnet(5.0f);
  // 30 steps are 0.6 seconds, well inside the magnet's 5.
  for (int step = 0; step < 30 && coin.GetNode().ActiveSelf(); ++step) scene.Step();
  EXPECT_FALSE(coin.GetNode().ActiveSelf());
  EXPECT_EQ(scene.data->curCoin(), 10);
}

}  // namespace
