#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/SceneRenderer.h"
#include "platform/UI.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/World.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "race/session/GameData.h"
#include "scenes/GameSession.h"
#include "ui/guide/GuideSteps.h"
#include "ui/sound/AudioManger.h"

namespace orvik::test {

// The first level raced in a real window (under a virtual X display in CI) with a silent
// sound card that keeps its volumes; skipped where there is no display.
class SdlRaceWindow : public ProfileFixture {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the tests under xvfb-run to draw";
  }
  void TearDown() override {
    session.reset();
    Audio::Set(nullptr);
    SetCurrentRenderer(nullptr);
    AudioManger::ResetInstance();
  }

  // The race is a veteran's: a new player's first race keeps its buttons for its lessons.
  void OpenRace(int width, int height, bool autoplay) {
    GuideSteps::SkipTutorial(PlayerData::Instance());
    OpenScene(width, height, SceneType::GameScene, autoplay);
  }
  // The menu or the first level's race in a window of that size.
  void OpenScene(int width, int height, SceneType scene, bool autoplay = false) {
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    PlayerData::Instance().SetGameMode("Level");
    PlayerData::Instance().SetSelectedLevel(1);
    Device::SeedAll(4);
    std::string error;
    backend = SdlBackend::Create({.title = "race window test", .width = width, .height = height, .vsync = false},
                                 error);
    ASSERT_NE(backend, nullptr) << error;
    backend->GetRenderer().KeepFramesForScreenshots(true);
    SetCurrentRenderer(&backend->GetRenderer());
    Audio::Set(&audio);
    GameSessionOptions options;
    options.autoplay = autoplay;
    session = std::make_unique<GameSession>(*backend, DrawingRenderer(), options);
    session->LoadFirstScene(scene);
  }
  // What the session draws through: the window's renderer, or a test's stand between them.
  virtual Renderer& DrawingRenderer() { return backend->GetRenderer(); }
  // Every button that reaches into the window lies in it whole; the names of those shown.
  // (Screens that wait off stage are parked far outside and do not count.)
  std::set<std::string> ExpectButtonsInsideTheWindow() {
    const glm::vec2 window(backend->GetRenderer().ScreenSize());
    const InterfaceSpace& space = session->Interface().Space();
    std::vector<UIButton*> buttons;
    for (Node* root : session->GetWorld().Roots()) root->GetComponentsInChildren<UIButton>(buttons);
    std::set<std::string> shown;
    for (const UIButton* button : buttons) {
      const UIBoxCollider* collider = button->GetComponent<UIBoxCollider>();
      InterfaceRect bounds;
      if (!collider || !button->GetNode().ActiveInHierarchy() || !UI::ColliderBounds(*collider, bounds)) continue;
      // Interface y runs up, the window's down: the top left corner comes from min.x and max.y.
      const glm::vec2 topLeft = space.InterfaceToScreen({bounds.min.x, bounds.max.y});
      const glm::vec2 bottomRight = space.InterfaceToScreen({bounds.max.x, bounds.min.y});
      if (bottomRight.x <= 0.0f || bottomRight.y <= 0.0f || topLeft.x >= window.x || topLeft.y >= window.y) continue;
      const std::string& name = button->GetNode().Name();
      shown.insert(name);
      EXPECT_GE(topLeft.x, -0.5f) << name << " is cut off on the left";
      EXPECT_GE(topLeft.y, -0.5f) << name << " is cut off at the top";
      EXPECT_LE(bottomRight.x, window.x + 0.5f) << name << " is cut off on the right";
      EXPECT_LE(bottomRight.y, window.y + 0.5f) << name << " is cut off at the bottom";
    }
    return shown;
  }
  // Opens the race and runs it until the countdown is over.
  void StartRace(int width, int height, bool autoplay) {
    OpenRace(width, height, autoplay);
    for (int i = 0; i < 100 && !RaceRunning(); ++i) session->Run(15);
    ASSERT_TRUE(RaceRunning()) << "the countdown never ended";
  }
  static bool RaceRunning() {
    const GameData* race = GameData::Instance();
    return race && !race->IsPause();
  }
  // An event as the machine would send it, read by the backend's next frame.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  HeadlessAudio audio;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<GameSession> session;
};

}  // namespace orvik::test
