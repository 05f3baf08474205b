/*
 * Drives cars on the test loop and checks their speed, sideways moves, laps, collisions, blasts
 * and effects. The fixture switches off the referee and hides the opponents, then a test brings
 * back the cars it needs through one helper or builds traffic cars through another. Both helpers
 * start a car at a given length and offset and then fix its speeds, so expected values can be
 * worked out by hand. Time passes in fixed steps of 0.02 s. The player's node is reused between
 * the cases of a table, which is why leftover state is cleared and cases are spread along the
 * road.
 */
#include "race/car/CarMove.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/Rigidbody.h"
#include "props/effects/PropControl.h"
#include "race/RaceTestScene.h"
#include "race/car/CarParticleControl.h"

using namespace orvik;

namespace {

// Cars driven one by one on the test loop, outside any race: no referee, never paused.
class CarMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.data->SetIsPause(false);
    scene.manager->SetEnabled(false);
    // Hidden opponents cannot get in the way of a test; Place switches a slot on again when a test
    // needs it.
    for (Node* slot : scene.slots) slot->SetActive(false);
  }

  // A racing car placed at a length and offset and started.
  CarMove& Place(Node& node, float len, float offset, float speed) {
    node.SetActive(true);
    CarMove& car = *node.GetComponent<CarMove>();
    car.isPlayer = &node == scene.player;
    car.startPosLen = len;
    car.xOffset = offset;
    // The same node may come straight from an earlier case, so an unfinished or locked sideways
    // move has to be dropped, or it would carry on into this one.
    car.isChangeXOffset = car.isLockChange = false;
    car.changeSpeed = 0.0f;
    car.StartRun();
    // The speeds are written after StartRun, so the values the test asked for are the ones the
    // first step works with. With zero acceleration the car holds that speed until something hits
    // it or the test changes it.
    car.speed = speed;
    car.maxSpeed = car.origMaxSpeed = speed;
    car.acceleration = 0.0f;
    return car;
  }

  // Builds a new traffic car per call, with the tag, layer, volume and body that collisions go by.
  // It gets no PropControl and drives at a steady 10. The caller switches its node off when the
  // next case must not meet it.
  CarMove& Traffic(float len, float offset) {
    Node& node = scene.world.CreateNode("NormalCar");
    node.tag = CarMove::kCarTag;
    node.layer = PhysicsLayers::ItemCar;
    CarMove& car = node.AddComponent<CarMove>();
    BoxCollider& volume = node.AddComponent<BoxCollider>();
    volume.center = RaceCarBuilder::kColliderCenter;
    volume.size = RaceCarBuilder::kColliderSize;
    node.AddComponent<Rigidbody>();
    car.startPosLen = len;
    car.xOffset = offset;
    car.StartRun();
    car.speed = car.maxSpeed = 10.0f;
    car.acceleration = 0.0f;
    return car;
  }

  racetest::Scene scene;
};

TEST_F(CarMoveTest, SpeedRampsUpByAccelerationAndFallsThreeTimesAsFastToALowerTopSpeed) {
  CarMove& car = Place(*scene.player, 10.0f, 0.0f, 1.0f);
  car.maxSpeed = 30.0f;
  car.acceleration = 0.1f;
  int steps = 0;
  while (car.speed < 30.0f && steps < 1000) {
    scene.Step();
    ++steps;
  }
  // From 1 to 30 at 0.1 per step is 29 / 0.1 = 290 steps.
  EXPECT_EQ(steps, 290);
  EXPECT_FLOAT_EQ(car.speed, 30.0f) << "the ramp stops at the top speed, not past it";

  car.maxSpeed = 20.0f;
  scene.Step();
  // The fall is three times the acceleration, 0.3 per step, so the first step gives 30 - 0.3 =
  // 29.7.
  EXPECT_NEAR(car.speed, 29.7f, 1e-4f);
  // The remaining 9.7 need 33 steps at 0.3, so 40 leave room to show that the speed does not drop
  // below 20.
  scene.Step(40);
  EXPECT_FLOAT_EQ(car.speed, 20.0f) << "the fall stops exactly at the new top speed";
}

TEST_F(CarMoveTest, HeldSteeringStopsHalfAUnitInsideTheEdge) {
  struct Case {
    float offset;
    bool left;
    bool moves;
    float target;
  };
  // The outermost target is 18 on either side. A car at 17.6 is too near it to be moved again,
  // while one at 17.4 still gets a last move that ends on 18 exactly.
  const Case cases[] = {
      {17.6f, true, false, 0.0f},
      {17.4f, true, true, 18.0f},  // 18.0 requested, and the 18.04 end is clamped too
      {-17.6f, false, false, 0.0f},
      {-17.4f, false, true, -18.0f},
  };
  for (const Case& test : cases) {
    CarMove& car = Place(*scene.player, 10.0f, test.offset, 20.0f);
    car.isChangeXOffset = false;
    // Cleared so that a lean seen after the step must have been set by that step.
    car.yMaxRotate = 0.0f;
    car.isTurnLeft = test.left;
    car.isTurnRight = !test.left;
    scene.Step();
    EXPECT_EQ(car.isChangeXOffset, test.moves) << "offset " << test.offset;
    EXPECT_EQ(car.yMaxRotate != 0.0f, test.moves) << "the lean follows the move";
    if (test.moves) {
      EXPECT_FLOAT_EQ(car.targetOffset, test.target);
      EXPECT_FLOAT_EQ(car.targetOffsetEnd, test.target);
    }
    car.isTurnLeft = car.isTurnRight = false;
  }
}

TEST_F(CarMoveTest, ALockedMoveIgnoresRequestsUntilItEndsPastItsTarget) {
  CarMove& car = Place(*scene.player, 10.0f, 0.0f, 20.0f);
  // The second argument locks the move, so the request on the next line must leave the target at
  // 5.
  car.ChangeOffsetTo(5.0f, true);
  car.ChangeOffsetTo(-5.0f, false);
  EXPECT_FLOAT_EQ(car.targetOffset, 5.0f);
  scene.Step();
  EXPECT_FLOAT_EQ(car.changeSpeed, 35.0f);
  int steps = 0;
  while (car.isChangeXOffset && steps++ < 100) scene.Step();
  EXPECT_FALSE(car.isLockChange);
  // The move runs to 0.04 past its target, here 5.04. At a sideways speed of 35 one step covers
  // 0.7, which is how far it may overshoot.
  EXPECT_NEAR(car.xOffset, 5.04f, 35.0f * 0.02f) << "ends within one step of the end target";
  car.ChangeOffsetTo(-5.0f, false);
  EXPECT_FLOAT_EQ(car.targetOffset, -5.0f) << "requests count again once the lock is gone";
}

TEST_F(CarMoveTest, LateralSpeedIsLimitedByTheForwardSpeed) {
  // The limit jumps between forward speeds 44 and 45, from 10 to 25, so the two pairs sit right on
  // either side of the change.
  for (const auto& [forward, limit] : {std::pair{44.0f, 10.0f}, std::pair{45.0f, 25.0f}}) {
    CarMove& car = Place(*scene.player, 10.0f, -15.0f, forward);
    car.changeSpeed = 0.0f;
    // A way of 30 units is long enough for the sideways speed to reach its limit before the move
    // ends.
    car.ChangeOffsetTo(15.0f, false);
    float fastest = 0.0f;
    for (int i = 0; i < 60 && car.isChangeXOffset; ++i) {
      scene.Step();
      fastest = std::max(fastest, car.changeSpeed);
    }
    EXPECT_FLOAT_EQ(fastest, limit) << "at forward speed " << forward;
  }
}

TEST_F(CarMoveTest, AHeldButtonSlidesWithAGrowingDriftAndTheLeanUnwindsAroundZero) {
  CarMove& car = Place(*scene.player, 10.0f, 0.0f, 50.0f);
  car.isTurnLeft = true;
  scene.Step(20);
  EXPECT_GT(car.xOffset, 1.0f) << "positive offsets are left of travel";
  EXPECT_LT(car.changeAngle, -10.0f) << "a move to the left tilts the nose left";
  EXPECT_FLOAT_EQ(car.yMaxRotate, -45.0f);
  car.isTurnLeft = false;
  car.yMaxRotate = 40.0f;
  // With the button released the lean unwinds by 3 per step: 40 - 13 * 3 = 1. The next step passes
  // zero to -2 and the one after returns to 1, so it swings around zero instead of resting on it.
  scene.Step(13);
  EXPECT_FLOAT_EQ(car.yMaxRotate, 1.0f);
  scene.Step();
  EXPECT_FLOAT_EQ(car.yMaxRotate, -2.0f);
  scene.Step();
  EXPECT_FLOAT_EQ(car.yMaxRotate, 1.0f);
  scene.Step(100);
  EXPECT_FLOAT_EQ(car.changeAngle, 0.0f) << "the drift settles once the move is over";
}

TEST_F(CarMoveTest, CountsOneLapWhenItsLengthPassesTheLapLine) {
  CarMove& car = Place(*scene.player, 10.0f, 0.0f, 10.0f);
  const float lap = scene.track->Path().pathLen;
  // At speed 10 a step covers 0.2, which takes the car from 0.1 before the line to 0.1 past it.
  // The count starts at 1 for the first lap, so it now reads 2.
  car.moveLen = lap - 0.1f;
  scene.Step();
  EXPECT_EQ(car.circleCount, 2);
  car.moveLen = 3.0f * lap + 0.1f;  // far past two more lines: still one lap per step
  scene.Step();
  EXPECT_EQ(car.circleCount, 3);
}

TEST_F(CarMoveTest, RearEndShovesTheCarAheadAndBouncesBothSideways) {
  struct Case {
    float frontOffset;
    bool frontShield;
    float rearTarget;
    float frontTarget;  // NAN: the front car does not move sideways
  };
  // The rear car sits at offset 0. A front car at 1 is pushed away from it by 2, to 3, or by 3.3
  // with a shield, to 4.3, while the rear car goes 2 the other way. With equal offsets the rear
  // car alone gives way, to 2.
  const Case cases[] = {
      {1.0f, false, -2.0f, 3.0f},
      {1.0f, true, -2.0f, 4.3f},
      {0.0f, false, 2.0f, NAN},
  };
  float len = 100.0f;
  int crashes = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& test = cases[i];
    CarMove& rear = Place(*scene.player, len, 0.0f, 10.0f);
    // Three units apart the two volumes already overlap, so the hit comes in the first step.
    CarMove& front = Place(*scene.slots[i], len + 3.0f, test.frontOffset, 10.0f);
    front.GetComponent<PropControl>()->isShield = test.frontShield;
    scene.Step();
    // 10 + 20 = 30 for the front car, and 0.6 * 30 = 18 for the rear one.
    EXPECT_FLOAT_EQ(front.speed, 30.0f) << "shoved forward by 20";
    EXPECT_FLOAT_EQ(rear.speed, 18.0f) << "60 % of the shoved car's new speed";
    EXPECT_TRUE(rear.isLockChange);
    EXPECT_FLOAT_EQ(rear.targetOffset, test.rearTarget);
    if (std::isnan(test.frontTarget)) {
      EXPECT_FALSE(front.isChangeXOffset);
    } else {
      EXPECT_TRUE(front.isLockChange);
      EXPECT_NEAR(front.targetOffset, test.frontTarget, 1e-4f);
    }
    EXPECT_EQ(scene.data->crashCount(), ++crashes) << "the player's car hit a racing car";
    front.GetNode().SetActive(false);
    // The next pair meets 300 units further on, clear of this one.
    len += 300.0f;
  }
}

TEST_F(CarMoveTest, ThePlayerSmashesATrafficCarWhenInvincibleOrAtTopSpeedAndShovesItOtherwise) {
  struct Case {
    bool shield;
    float speed;
    float maxSpeed;
    bool smashes;
    float speedAfter;
  };
  const Case cases[] = {
      {true, 20.0f, 40.0f, true, 20.0f},   // invincible: no loss of speed
      {false, 40.0f, 40.0f, true, 32.0f},  // at top speed: 80 % of it
      {false, 20.0f, 40.0f, false, 18.0f}, // below: the traffic car is shoved to 30, 60 % of that
  };
  float len = 100.0f;
  int smashed = 0;
  for (const Case& test : cases) {
    CarMove& player = Place(*scene.player, len, 0.0f, test.speed);
    player.maxSpeed = test.maxSpeed;
    player.GetComponent<PropControl>()->isShield = test.shield;
    // The added speed * 0.02 is the way the player covers in one step, so the gap at contact is
    // about the same at any speed: at 40 the traffic car starts 3.8 ahead.
    CarMove& traffic = Traffic(len + 3.0f + test.speed * 0.02f, 1.0f);
    int paid = 0;
    // The handler holds references to this turn's locals; the traffic car is switched off before
    // they go out of scope. It counts a payment when the event names the player as the one who
    // hit.
    traffic.SmashedByPlayerEvent.Add([&](CarMove* by) { paid += by == &player; });
    scene.Step();
    EXPECT_EQ(!traffic.isRunning, test.smashes);
    EXPECT_EQ(paid, test.smashes ? 1 : 0) << "only a smash pays the traffic car's coins";
    EXPECT_NEAR(player.speed, test.speedAfter, 1e-3f);
    smashed += test.smashes;
    // The count runs on through the cases and must stand still for the car that was merely shoved.
    EXPECT_EQ(scene.data->crashCarCount(), smashed);
    traffic.GetNode().SetActive(false);
    len += 200.0f;
  }
}

TEST_F(CarMoveTest, ASmashedTrafficCarFliesAndIsGoneWithinTwoSeconds) {
  CarMove& traffic = Traffic(300.0f, 0.0f);
  const glm::vec3 before = traffic.GetNode().WorldPosition();
  traffic.ExplodeCar();
  scene.Step(10);
  EXPECT_GT(traffic.GetNode().WorldPosition().y, before.y) << "thrown upwards";
  // Together with the 10 steps above this makes 2.2 s, a little more than the two seconds allowed.
  scene.Step(100);
  EXPECT_FALSE(traffic.GetNode().ActiveSelf());
}

TEST_F(CarMoveTest, AnExplosionThrowsTheCarUpAndPutsItBackWhereAndHowItWas) {
  CarMove& car = Place(*scene.player, 200.0f, 3.0f, 20.0f);
  scene.Step();
  const glm::vec3 position = car.GetNode().WorldPosition();
  const glm::vec3 forward = car.GetNode().Forward();
  car.CarExplode();
  EXPECT_FALSE(car.isRunning);
  EXPECT_FLOAT_EQ(car.speed, 0.0f);
  // The blast lifts the car by 5 at once, before a step has run.
  EXPECT_NEAR(car.GetNode().WorldPosition().y - position.y, 5.0f, 1e-4f);
  EXPECT_EQ(car.cameraCue.shakeCount, 1);
  scene.Step(5);
  // A second blast must not take the raised position as the place to return to, nor make the
  // flight longer: 30 steps after the first blast the car drives again.
  car.CarExplode();  // hit again in the air
  scene.Step(25);
  EXPECT_TRUE(car.isRunning);
  EXPECT_FALSE(car.isCarExplode);
  EXPECT_LT(glm::length(car.GetNode().WorldPosition() - position), 0.2f)
      << "back at the spot of the first blast, moved on by one step only";
  EXPECT_GT(glm::dot(car.GetNode().Forward(), forward), 0.99f);
}

TEST_F(CarMoveTest, DisturbancesStopTheCarForTheirTimeAndIgnoreAnInactiveCar) {
  CarMove& car = Place(*scene.player, 200.0f, 0.0f, 20.0f);
  car.CarSlip();
  EXPECT_TRUE(car.isSliping);
  // Nine steps are 0.18 s, just inside the 0.2 s slip; four more make 0.26 s, past its end.
  scene.Step(9);
  EXPECT_TRUE(car.isSliping);
  scene.Step(4);
  EXPECT_TRUE(car.isRunning) << "a slip lasts 0.2 s of frames";
  car.CarVertigo(1.0f);
  const float len = car.moveLen;
  // 49 steps are 0.98 s of the 1 s stun, and the three that follow bring it to 1.04 s.
  scene.Step(49);
  EXPECT_TRUE(car.isLighting);
  EXPECT_FLOAT_EQ(car.moveLen, len) << "a stunned car stands still";
  scene.Step(3);
  EXPECT_TRUE(car.isRunning);
  // Place left the acceleration at 0, so the zero speed from the stun can still be read after the
  // restart.
  EXPECT_FLOAT_EQ(car.speed, 0.0f) << "and starts again from standstill";

  CarMove& gone = Place(*scene.slots[1], 300.0f, 0.0f, 20.0f);
  gone.GetNode().SetActive(false);
  gone.CarLighting(2.0f);
  gone.CarExplode();
  gone.CarSlip();
  EXPECT_TRUE(gone.isRunning) << "an eliminated car is left alone";
}

TEST_F(CarMoveTest, AStateEffectShowsOnceAndStopsOnItsFirstTimer) {
  CarMove& car = Place(*scene.player, 200.0f, 0.0f, 20.0f);
  CarParticleControl& effects = *car.GetComponent<CarParticleControl>();
  effects.Init();
  effects.PlayParticle(CarParticleType::Shield, true, 2.0f);
  scene.Step(50);
  // Asked for again after 1 s, the effect neither shows twice nor runs longer: 51 more steps reach
  // 2.02 s on the first timer, while a restarted one would run until 3 s.
  effects.PlayParticle(CarParticleType::Shield, true, 2.0f);
  Pool& pool = scene.world.GetPools().Get(CarParticleControl::kPoolName);
  EXPECT_TRUE(effects.IsPlaying(CarParticleType::Shield));
  const int spawned = pool.SpawnedCount();
  scene.Step(51);
  EXPECT_FALSE(effects.IsPlaying(CarParticleType::Shield));
  EXPECT_EQ(pool.SpawnedCount(), spawned - 1) << "back in the pool";
}

// A car shows a handful of one-off effects of a name at once (a contact burst, a coin's
// sparkle): one more takes the place of the oldest, so they never outgrow what the race built.
TEST_F(CarMoveTest, AOneOffEffectBeyondItsRoomTakesTheOldestsPlace) {
  CarMove& car = Place(*scene.player, 200.0f, 0.0f, 20.0f);
  CarParticleControl& effects = *car.GetComponent<CarParticleControl>();
  effects.Init();
  effects.SetSceneEffectRoom("explosion", 3);
  Pool& pool = scene.world.GetPools().Get(CarParticleControl::kPoolName);
  const int before = pool.SpawnedCount();
  // The five stand at lengths 200 to 204; with room for three, 200 and 201 must go and 202 is the
  // lowest left.
  for (int i = 0; i < 5; ++i) effects.PlaySceneEffect("explosion", glm::vec3(0.0f, 0.0f, 200.0f + i));
  EXPECT_EQ(pool.SpawnedCount(), before + 3) << "three shown, the two oldest back in the pool";
  std::vector<float> shown;
  // Inactive children are passed over, since an effect counts as shown only while its node is
  // active.
  for (int i = 0; i < car.GetNode().ChildCount(); ++i)
    if (const Node* child = car.GetNode().Child(i); child && child->Name() == "explosion" && child->ActiveSelf())
      shown.push_back(child->WorldPosition().z);
  std::sort(shown.begin(), shown.end());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NEAR(shown.front(), 202.0f, 1e-3f) << "the last three remain";
  // A name whose room was not set falls back to the default.
  EXPECT_EQ(effects.SceneEffectRoom("FX_jinbi01_hg"), CarParticleControl::kDefaultSceneEffectRoom);
}

}  // namespace
