/*
 * Checks what the player's screen shows when the car is thrown, drifts hard, speeds up or
 * lightning is called. SetUp builds the camera with its feedback and two hidden overlay nodes, a
 * test sets something off through the car, a prop or the controls, and Step runs the race and then
 * the tweens. Results are read from the camera's fields and position, the blur and whether an
 * overlay is active.
 */
#include "race/camera/CarCameraFeedback.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Tween.h"
#include "props/effects/PropTestScene.h"
#include "race/camera/CarCameraFollow.h"
#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"

using namespace orvik;

namespace {

// The race camera with its feedback on the test loop, following the player's car; two plain
// nodes stand in for the overlays a window would show.
class CarCameraFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.StartParked();
    CarMove& player = scene.PlayerCar();
    player.speed = player.maxSpeed = player.origMaxSpeed = 30.0f;
    Node& eye = scene.world.CreateNode("MainCamera");
    camera = &eye.AddComponent<CarCameraFollow>();
    blur = &eye.AddComponent<CameraEffect>();
    eye.AddComponent<CarCameraFeedback>();
    speedLines = &scene.world.CreateNode("SpeedUpEffect");
    lightning = &scene.world.CreateNode("LightingEffect");
    // Hidden first, so an overlay found active later was switched on during the test.
    speedLines->SetActive(false);
    lightning->SetActive(false);
    camera->SpeedUpEffectGO = speedLines->Handle();
    camera->LightingEffectGO = lightning->Handle();
    Step();
    camera->isStartRun = true;
  }

  // Fixed steps with the frame's tweens, as the loop runs them at 50 frames a second.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      scene.Step();
      scene.world.GetTweens().Tick(scene.world.time.fixedDeltaTime, scene.world.time.fixedDeltaTime);
    }
  }
  // Adding 0.5 rounds to the nearest step: at 50 steps a second, 0.3 seconds gives 15 even if the
  // product falls just below it.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * proptest::Scene::kStepsPerSecond + 0.5f)); }

  glm::vec3 Eye() const { return camera->GetNode().WorldPosition(); }

  proptest::Scene scene;
  CarCameraFollow* camera = nullptr;
  CameraEffect* blur = nullptr;
  Node* speedLines = nullptr;
  Node* lightning = nullptr;
};

TEST_F(CarCameraFeedbackTest, AThrownPlayerCarShakesTheCameraSidewaysWithThePresentationStream) {
  Seconds(1.0f);
  EXPECT_FALSE(camera->shakeFlag);
  scene.PlayerCar().CarExplode();
  Step();
  EXPECT_TRUE(camera->shakeFlag) << "the throw asks for a shake, read in the next step";
  EXPECT_FLOAT_EQ(camera->shakeValue, 1.0f);

  const glm::vec3 held = Eye();
  Step(15);
  EXPECT_EQ(Eye(), held) << "the camera holds still while the car is in the air";
  float widest = 0.0f;
  while (camera->shakeFlag) {
    // The stream is copied before the step, and the copy's next number must match the live
    // stream's after it. A draw during the step would move the live stream on, and the two would
    // differ.
    const RandomStream rules = Device::Rules();
    Step();
    RandomStream before = rules;
    EXPECT_EQ(before.NextU32(), Device::Rules().NextU32()) << "the shake never draws from the rules";
    const glm::vec3 aside = Eye() - camera->targetPos;
    // The dot product with the camera's right keeps the sideways part of the offset, so movement
    // along the view or up and down doesn't count.
    widest = std::max(widest, std::fabs(glm::dot(aside, camera->GetNode().Right())));
  }
  EXPECT_GT(widest, 0.1f) << "once the car is down the camera shakes across its view";
  EXPECT_LT(widest, 2.0f);
  Seconds(1.0f);
  EXPECT_LT(glm::distance(Eye(), camera->targetPos), 0.05f) << "and settles behind the car again";
}

TEST_F(CarCameraFeedbackTest, DriftingHardTurnsTheSpeedLinesOnAndTheySettleOffWithTheDrift) {
  CarMove& car = scene.PlayerCar();
  PlayerCarControl::Instance()->LeftDown();
  for (int step = 0; step < 100 && !speedLines->ActiveSelf(); ++step) {
    Step();
    // Compared in every step, so the lines may come on neither early nor late: with a
    // maxChangeAngle of 30, say, they would show above 20.
    EXPECT_EQ(speedLines->ActiveSelf(), std::fabs(car.changeAngle) > car.maxChangeAngle - 10.0f)
        << "only a hard drift shows the lines, angle " << car.changeAngle;
  }
  EXPECT_TRUE(speedLines->ActiveSelf());
  PlayerCarControl::Instance()->LeftUp();
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(car.changeAngle, 0.0f);
  EXPECT_FALSE(speedLines->ActiveSelf()) << "they go with the drift";
}

struct SpeedCase {
  const char* name;
  std::function<void(proptest::Scene&)> start;
  float lasts;
};

TEST_F(CarCameraFeedbackTest, TheSpeedLinesLooserFollowAndBlurLastAsLongAsThePlayersSpeedState) {
  const SpeedCase cases[] = {
      {"speed-up skill", [](proptest::Scene& s) { s.Props(0).UsePropByType(PropType::SpeedUp); }, 3.0f},
      {"extra speed", [](proptest::Scene& s) { s.Props(0).UsePropByType(PropType::SpeedAdd); }, 2.0f},
      {"revive", [](proptest::Scene& s) { s.manager->Reborn(); }, 3.0f},
  };
  // The speed-up, lasting 3 seconds, is looked at after 0.5, 3.5 and 4.5. The cases share one
  // scene, so the last second also lets followSpeed return to 20 before the next one starts.
  for (const SpeedCase& test : cases) {
    test.start(scene);
    Seconds(0.5f);
    EXPECT_TRUE(speedLines->ActiveSelf()) << test.name;
    EXPECT_TRUE(blur->isUse) << test.name;
    EXPECT_FLOAT_EQ(camera->followSpeed, 10.0f) << test.name << ": the car pulls away from the camera";
    Seconds(test.lasts);
    EXPECT_FALSE(speedLines->ActiveSelf()) << test.name;
    EXPECT_FALSE(blur->isUse) << test.name;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(camera->followSpeed, 20.0f) << test.name << ": the follow tightens again";
  }
}

// The flash must be off at 0.3 seconds, on at 0.7 and off again at 1.2. Four more seconds keep the
// first user's bolt apart from the second's.
TEST_F(CarCameraFeedbackTest, LightningFlashesThePlayersScreenWhoeverCallsItDown) {
  for (int user : {0, 1}) {
    scene.Props(user).StartLighting();
    Seconds(0.3f);
    EXPECT_FALSE(lightning->ActiveSelf()) << "car " << user << ": the bolt gathers first";
    Seconds(0.4f);
    EXPECT_TRUE(lightning->ActiveSelf()) << "car " << user;
    Seconds(0.5f);
    EXPECT_FALSE(lightning->ActiveSelf()) << "car " << user;
    Seconds(4.0f);
  }
}

}  // namespace
