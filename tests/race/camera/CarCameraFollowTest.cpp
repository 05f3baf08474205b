/*
 * Checks the race camera's opening flight and its shake on a bare world with two nodes and no
 * race. The flight test advances fixed steps and routines by hand until the camera reports that
 * its normal run has begun. A world made current here is a local object, so the global pointer is
 * cleared before the test returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Routine.h"
#include "platform/World.h"
#include "race/camera/CarCameraFollow.h"

using namespace orvik;

TEST(CarCameraFollow, FlightStartsAQuarterTurnBesideTheCarOnTensOfDegrees) {
  struct Case {
    float yaw, start;
  };
  // Facing within 10 degrees of the world's z axis the flight starts to the car's right,
  // otherwise to its left; the start is truncated towards zero to a multiple of 10.
  const Case cases[] = {{0.0f, 90.0f}, {45.0f, -40.0f}, {90.0f, 0.0f}, {175.0f, 260.0f},
                        {185.0f, 270.0f}, {270.0f, 180.0f}, {359.0f, 440.0f}};
  // Yaw 45 gives 45 - 90 = -45, cut to -40; yaw 175 lies within 10 of 180, so 175 + 90 = 265 is
  // cut to 260.
  for (const Case& test : cases)
    EXPECT_FLOAT_EQ(CarCameraFollow::StartAngleForYaw(test.yaw), test.start) << "yaw " << test.yaw;
}

TEST(CarCameraFollow, FlightCirclesTheCarAndEndsBehindItAtTheFollowFraming) {
  World world;
  World::SetCurrent(&world);
  Node& car = world.CreateNode("PlayerCar");
  car.localPosition = {5.0f, 0.0f, 7.0f};
  Node& eye = world.CreateNode("MainCamera");
  CarCameraFollow& camera = eye.AddComponent<CarCameraFollow>();
  camera.target = car.Handle();
  camera.ShowStartAnim();
  EXPECT_FLOAT_EQ(camera.startAngle, 90.0f);
  EXPECT_FALSE(camera.isStartAnim) << "the flight waits 0.2 s before it moves";

  int steps = 0;
  for (; steps < 1000 && !camera.isStartRun; ++steps) {
    world.RunFixedStep();
    world.GetRoutines().Tick(world.time.fixedDeltaTime, world.time.fixedDeltaTime);
    // During the wait the camera has not joined the circle yet, so its distance is not checked.
    if (!camera.isStartAnim) continue;
    const glm::vec3 at = eye.WorldPosition();
    EXPECT_NEAR(std::hypot(at.x - 5.0f, at.z - 7.0f), std::fabs(camera.distance), 1e-3f);
  }
  EXPECT_TRUE(camera.isStartRun);
  // From 90 to 270 degrees at 50 a second takes 3.6 s, or 180 steps of 0.02 s, and the wait adds
  // 10.
  EXPECT_NEAR(steps, 180 + 10, 2) << "180 degrees at 50 a second, after the 0.2 s wait";
  EXPECT_FLOAT_EQ(camera.curAngle, 270.0f);
  EXPECT_NEAR(eye.WorldPosition().y, camera.height, 1e-4f);
  EXPECT_NEAR(eye.WorldPosition().z, 7.0f - std::fabs(camera.distance), 0.05f) << "behind a car facing +z";
  World::SetCurrent(nullptr);
}

TEST(CarCameraFollow, ASecondShakeRestartsWithItsOwnTimeAndStrength) {
  World world;
  World::SetCurrent(&world);
  CarCameraFollow& camera = world.CreateNode("MainCamera").AddComponent<CarCameraFollow>();
  camera.ActiveShake(0.5f, 1.0f);
  EXPECT_TRUE(camera.shakeFlag);
  camera.ActiveShake(2.0f, 3.0f);
  EXPECT_FLOAT_EQ(camera.shakeTime, 2.0f);
  EXPECT_FLOAT_EQ(camera.shakeValue, 3.0f);
  EXPECT_TRUE(camera.shakeFlag);
  World::SetCurrent(nullptr);
}
