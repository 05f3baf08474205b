/*
 * Checks that the camera's two effect overlays follow its switches and that their shared canvas
 * goes dark while the race is paused. Build creates the overlays and leaves their handles in the
 * camera, which then shows or hides each one.
 */
#include "race/view/CameraOverlays.h"

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/UICanvas.h"
#include "platform/World.h"
#include "race/camera/CarCameraFollow.h"
#include "race/session/GameData.h"

using namespace orvik;

TEST(CameraOverlays, TheCameraSwitchesThemAndAStandingRaceHidesThem) {
  World world;
  World::SetCurrent(&world);
  GameData& data = world.CreateNode("GameController").AddComponent<GameData>();
  CarCameraFollow& camera = world.CreateNode("MainCamera").AddComponent<CarCameraFollow>();
  CameraOverlays::Build(world, camera);
  Node* speedLines = world.Get(camera.SpeedUpEffectGO);
  Node* lightning = world.Get(camera.LightingEffectGO);
  ASSERT_TRUE(speedLines && lightning);
  EXPECT_FALSE(speedLines->ActiveSelf() || lightning->ActiveSelf()) << "both start hidden";

  camera.SetSpeedUpEffect(true);
  camera.SetLightingEffect(true);
  EXPECT_TRUE(speedLines->ActiveSelf() && lightning->ActiveSelf());
  const UICanvas& canvas = *world.Find("CameraOverlays")->GetComponent<UICanvas>();
  // A change of pause reaches the canvas through the frame's updates, so an update and a late
  // update run before each look.
  data.SetIsPause(false);
  world.RunUpdate();
  world.RunLateUpdate();
  EXPECT_TRUE(canvas.IsActiveAndEnabled());
  data.SetIsPause(true);
  world.RunUpdate();
  world.RunLateUpdate();
  // Both effects are still switched on here. Hiding the canvas leaves their own states alone, so
  // they return without being set again.
  EXPECT_FALSE(canvas.IsActiveAndEnabled()) << "a car stopped mid-drift leaves no lines over the pause or the results";
  data.SetIsPause(false);
  world.RunUpdate();
  world.RunLateUpdate();
  EXPECT_TRUE(canvas.IsActiveAndEnabled()) << "and they are back when the race runs on";
  camera.SetSpeedUpEffect(false);
  EXPECT_FALSE(speedLines->ActiveSelf());
  World::SetCurrent(nullptr);
}
