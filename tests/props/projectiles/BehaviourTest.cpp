/*
 * Fires props on a parked test race, steps it by hand and checks what they do to the cars: whether
 * they land, how they fly, whom they spare and when they return to the pool. A test calls
 * StartParked first, then places the cars it needs, since where they stand decides who is hit.
 * Race time moves through Step and Seconds, so distances and waits are chosen together.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "props/effects/PropTestScene.h"
#include "props/projectiles/BananaBehaviour.h"
#include "props/projectiles/FlyBmobBehaviour.h"
#include "props/projectiles/MissileBehaviour.h"
#include "race/car/CarMove.h"
#include "race/track/RoadPath.h"

using namespace orvik;

namespace {

using Scene = proptest::Scene;

void Drive(CarMove& car, float speed) {
  car.speed = car.maxSpeed = car.origMaxSpeed = speed;
}

// The player fires a prop at opponent 1, placed where the prop should reach it.
struct FireCase {
  PropType prop;
  float victimLen, victimOffset;
  float playerSpeed, victimSpeed;
  // The tip the player sees when it lands; none for the fly bomb and the speed-up.
  bool tips;
  // The mark the hit leaves on the victim.
  std::function<bool(const PropControl&, const CarMove&)> hit;
};

TEST(Behaviours, EveryAttackingPropFiredByThePlayerReachesAndHitsTheCarPlacedForIt) {
  auto invincible = [](const PropControl& victim, const CarMove&) { return victim.isInvincible; };
  // The rows that use this drive the victim at 20, so a halved speed is exactly 10.
  auto halved = [](const PropControl&, const CarMove& car) { return car.speed == 10.0f; };
  // Placing follows how a prop travels. The peel's victim starts at 60, behind the player, and
  // drives at 20 onto what is dropped, while the victims of Lighting and SpeedUp stand at 900, far
  // beyond the rest.
  const FireCase cases[] = {
      {PropType::Missile, 200.0f, 6.0f, 30.0f, 0.0f, true, invincible},
      {PropType::GreenTurtleShell, 200.0f, 0.0f, 30.0f, 0.0f, true, invincible},
      {PropType::RedTurtleShell, 200.0f, 6.0f, 30.0f, 0.0f, true, invincible},
      {PropType::Mine, 182.0f, 0.0f, 30.0f, 0.0f, true, invincible},
      {PropType::FlyBmob, 235.0f, 0.0f, 0.0f, 0.0f, false, invincible},
      {PropType::BananaPeel, 60.0f, 0.0f, 30.0f, 20.0f, true, invincible},
      {PropType::FireBall, 100.0f, 5.0f, 20.0f, 20.0f, true, halved},
      {PropType::Gloves, 100.0f, 3.5f, 20.0f, 20.0f, true, invincible},
      {PropType::Mushroom, 100.0f, 3.0f, 0.0f, 0.0f, true, invincible},
      {PropType::Lighting, 900.0f, 0.0f, 0.0f, 0.0f, true, invincible},
      {PropType::CuttleFish, 120.0f, 0.0f, 20.0f, 20.0f, true, halved},
      {PropType::SpeedUp, 900.0f, 0.0f, 0.0f, 0.0f, false,
       [](const PropControl&, const CarMove& car) { return car.isLighting; }},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(EnumName(c.prop));
    Scene scene;
    scene.StartParked();
    scene.Park(1, c.victimLen, c.victimOffset);
    Drive(scene.Car(0), c.playerSpeed);
    Drive(scene.Car(1), c.victimSpeed);
    std::vector<PropType> tips;
    scene.Props(0).ShowHitEvent.Add([&](const PropType& type) { tips.push_back(type); });
    scene.Props(0).GetProp(static_cast<int>(c.prop));
    scene.Props(0).UseCurProp();
    bool landed = false;
    // Looks after every step for up to six seconds, because a mark may wear off before a single
    // check at the end could see it.
    for (int step = 0; step < 6 * Scene::kStepsPerSecond && !landed; ++step) {
      scene.Step();
      landed = c.hit(scene.Props(1), scene.Car(1));
    }
    EXPECT_TRUE(landed);
    // Checked both ways: a prop with a tip must raise one, and FlyBmob and SpeedUp must raise
    // none.
    EXPECT_EQ(!tips.empty(), c.tips);
    if (c.tips && !tips.empty()) {
      EXPECT_EQ(tips.front(), c.prop);
    }
    EXPECT_FALSE(scene.Props(0).isInvincible) << "the user's own prop spares it";
    EXPECT_EQ(scene.data->itemUseCount(), 1);
  }
}

// Nothing here calls UseCurProp, so the opponent has to fire the missile unprompted within the
// four seconds. The emptied prop slot shows that it did, and the counted hit that it landed.
TEST(Behaviours, AnOpponentsPropIsFiredByItselfAndHitsThePlayerAhead) {
  Scene scene;
  scene.StartParked();
  scene.Park(1, 60.0f, 0.0f);
  scene.Props(1).GetProp(static_cast<int>(PropType::Missile));
  scene.Seconds(4.0f);
  EXPECT_EQ(scene.Props(1).curHavePropId, 0);
  EXPECT_EQ(scene.data->beHitCount(), 1);
  EXPECT_TRUE(scene.Props(0).isInvincible);
}

// The cars are 70 apart, 30 before the line and 40 after it, so the flight crosses the point where
// the path distance starts over. They are also 16 apart across the road, so the missile has to
// steer.
TEST(Behaviours, AMissileHomesOnItsTargetAcrossTheEndOfTheLap) {
  Scene scene;
  scene.StartParked();
  const float lap = scene.track->Path().pathLen;
  scene.Park(0, lap - 30.0f, -8.0f);
  scene.Park(1, lap + 40.0f, 8.0f);
  scene.Props(0).StartMissile(1);
  scene.Seconds(2.0f);
  EXPECT_TRUE(scene.Props(1).isInvincible);
  EXPECT_EQ(scene.LiveBehaviours(), 0);
}

// The expected values fit a start at the car's speed of 40 and a gain of 2 a step: 40 + 79 * 2 =
// 198, and the 80th step reaches 200.
TEST(Behaviours, AMissileSpeedsUpByItsAccelerationEachStepToItsTopSpeed) {
  Scene scene;
  scene.StartParked();
  Drive(scene.Car(0), 40.0f);
  for (int i = 1; i < scene.CarCount(); ++i) scene.Park(i, 1900.0f, 15.0f);
  scene.Props(0).StartMissile(1);
  MissileBehaviour* missile = scene.world.FindComponent<MissileBehaviour>();
  ASSERT_NE(missile, nullptr);
  // With no target to home on or hit, the flight isn't cut short before the 80 steps are over.
  missile->targetCarMove = nullptr;
  scene.Step(79);
  EXPECT_FLOAT_EQ(missile->speed, 198.0f);
  scene.Step(1);
  EXPECT_FLOAT_EQ(missile->speed, 200.0f);
}

// The flight has three spans: 0.2 seconds with the target, 0.5 after it has gone, and 3 more to
// run out of range.
TEST(Behaviours, AMissileWhoseTargetLeavesTheRaceFliesOnAndEndsAtItsRange) {
  Scene scene;
  scene.StartParked();
  scene.Park(1, 250.0f, 0.0f);
  for (int i = 2; i < scene.CarCount(); ++i) scene.Park(i, 1900.0f, 15.0f);
  scene.Props(0).StartMissile(1);
  scene.Seconds(0.2f);
  scene.slots[0]->SetActive(false);
  scene.Seconds(0.5f);
  EXPECT_EQ(scene.LiveBehaviours(), 1) << "still flying";
  scene.Seconds(3.0f);
  EXPECT_EQ(scene.LiveBehaviours(), 0) << "spent at its range";
  EXPECT_FALSE(scene.Props(1).isInvincible);
}

// Bombs are told apart by where they will land, because one bomb shows up in many steps. The set
// keeps one entry per landing point, so twenty entries mean twenty different points.
TEST(Behaviours, AFlyBombUseDropsTwentyBombsTwoAWaveAtThirtyAndSixtyBeyondAHundred) {
  Scene scene;
  scene.StartParked();
  for (int i = 1; i < scene.CarCount(); ++i) scene.Park(i, 1900.0f, 15.0f);
  scene.Props(0).UsePropByType(PropType::FlyBmob);
  const CarMove& player = scene.Car(0);
  std::set<std::tuple<float, float, float>> ends;
  for (int step = 0; step < 7 * Scene::kStepsPerSecond; ++step) {
    std::vector<FlyBmobBehaviour*> bombs;
    for (Node* root : scene.world.Roots()) root->GetComponentsInChildren(bombs);
    for (const FlyBmobBehaviour* bomb : bombs)
      if (bomb->isFlying) ends.insert({bomb->endPos.x, bomb->endPos.y, bomb->endPos.z});
    scene.Step();
  }
  EXPECT_EQ(ends.size(), 20u);
  int near = 0, far = 0;
  for (const auto& [x, y, z] : ends) {
    // A comparison adds 1 or 0. The two rows lie 30 apart, so with a tolerance of 0.5 no bomb
    // counts in both.
    near += std::abs(z - player.PointAt(230.0f, 0.0f).z) < 0.5f;
    far += std::abs(z - player.PointAt(260.0f, 0.0f).z) < 0.5f;
  }
  EXPECT_EQ(near, 10);
  EXPECT_EQ(far, 10);
  EXPECT_EQ(scene.LiveBehaviours(), 0);
}

// The five-second pause is longer than the safe time, so a timer that ran through it would already
// have expired. The first return then comes after about 2.5 seconds of running race, the second
// after more than 3.
TEST(Behaviours, AnOpponentsPeelSparesItsOwnerForThreeSecondsOfRunningRace) {
  Scene scene;
  scene.StartParked();
  scene.Park(1, 300.0f, 0.0f);
  scene.Props(1).StartBananaPeel();
  scene.data->SetIsPause(true);
  scene.Seconds(5.0f);
  scene.data->SetIsPause(false);
  scene.Seconds(2.5f);
  // Driving off the peel and back onto it within the safe time.
  scene.Park(1, 320.0f, 0.0f);
  // A step between the two moves lets the race see the car off the peel; without it the return
  // would not be a new contact.
  scene.Step();
  scene.Park(1, 300.0f, 0.0f);
  scene.Step();
  EXPECT_FALSE(scene.Car(1).isSliping);
  scene.Seconds(0.6f);
  scene.Park(1, 320.0f, 0.0f);
  scene.Step();
  scene.Park(1, 300.0f, 0.0f);
  scene.Step();
  EXPECT_TRUE(scene.Car(1).isSliping);
}

// Peels lie until a car hits them: a car keeps at most kMostPeelsOut on the road, and one more
// takes its oldest away, so a long race holds a number of them its pool was sized for.
TEST(Behaviours, ACarsNinthPeelOnTheRoadTakesItsFirstAway) {
  Scene scene;
  scene.StartParked();
  for (int i = 1; i < scene.CarCount(); ++i) scene.Park(i, 1900.0f, 15.0f);
  PropControl& player = scene.Props(0);
  // Gives the peels' places in ascending z. The drops below move forward along the road, so the
  // first entry is the oldest peel.
  const auto peelsAt = [&] {
    std::vector<BananaBehaviour*> peels;
    scene.world.ForEachRoot([&](const Node& root) { root.GetComponentsInChildren(peels); });
    std::vector<float> along;
    for (const BananaBehaviour* peel : peels) along.push_back(peel->GetNode().WorldPosition().z);
    std::sort(along.begin(), along.end());
    return along;
  };
  // Eight peels lie at 100, 110 and so on up to 170, so no two share a place and a missing one can
  // be told from the rest.
  for (std::size_t i = 0; i < PropControl::kMostPeelsOut; ++i) {
    scene.Park(0, 100.0f + 10.0f * static_cast<float>(i), 0.0f);
    player.StartBananaPeel();
  }
  const std::vector<float> eight = peelsAt();
  ASSERT_EQ(eight.size(), PropControl::kMostPeelsOut);
  scene.Park(0, 400.0f, 0.0f);
  player.StartBananaPeel();
  const std::vector<float> after = peelsAt();
  ASSERT_EQ(after.size(), PropControl::kMostPeelsOut) << "one more dropped, the oldest gone";
  EXPECT_EQ(std::count(after.begin(), after.end(), eight.front()), 0) << "the first peel left the road";
  EXPECT_NE(std::find(after.begin(), after.end(), eight.back()), after.end()) << "the others stay";
}

TEST(Behaviours, EverythingStillOutGoesBackToThePoolWhenTheRaceEnds) {
  Scene scene;
  scene.StartParked();
  for (int i = 1; i < scene.CarCount(); ++i) scene.Park(i, 1900.0f, 15.0f);
  PropControl& player = scene.Props(0);
  for (int i = 0; i < 10; ++i) {
    scene.Park(0, 100.0f + 10.0f * i, 0.0f);
    player.StartBananaPeel();
    player.StartGreenTurtleShell();
    player.StartMissile(1);
  }
  player.StartFireBall(10.0f);
  player.StartGloves();
  player.StartMushroom(10.0f);
  scene.Step();
  // Ten rounds give ten shells and ten missiles but at most eight peels, 28 together, so reaching
  // 30 also takes two of the fireball, gloves and mushroom.
  EXPECT_GE(scene.LiveBehaviours(), 30);
  scene.manager->isFinish = true;
  scene.Step();
  EXPECT_EQ(scene.LiveBehaviours(), 0);
  EXPECT_FALSE(player.isFireBall);
  EXPECT_FALSE(player.isGlove);
}

TEST(Behaviours, AHeadlessRaceBuildsTheBehavioursWithoutAnyModel) {
  Scene scene;
  scene.StartParked();
  Pool& pool = scene.world.GetPools().Get(BehaviourBase::kPoolName);
  for (const char* name : BehaviourTemplates::kNames) {
    Node* made = pool.Spawn(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->ChildCount(), 0) << name << ": only the behaviour and its volume";
    EXPECT_NE(made->GetComponent<BehaviourBase>(), nullptr) << name;
    pool.Despawn(*made);
  }
}

// The template registered here builds a node with no MissileBehaviour, under the name of the
// missile's own. The launch has to cope with the missing component and leave nothing live.
TEST(Behaviours, APooledObjectWithoutItsTemplateLaunchesNothingAndBreaksNothing) {
  Scene scene;
  scene.StartParked();
  scene.world.GetPools().Get(BehaviourBase::kPoolName).RegisterTemplate(
      "MissileBehaviour", [](World& w) -> Node& { return w.CreateNode("Empty"); });
  scene.Props(0).StartMissile(1);
  scene.Step();
  EXPECT_EQ(scene.LiveBehaviours(), 0);
}

}  // namespace
