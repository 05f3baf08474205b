#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/SceneRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/GameSession.h"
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

  void OpenRace(int width, int height, bool autoplay) {
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    PlayerData::Instance().SetGameMode("Level");
    PlayerData::Instance().SetSelectedLevel(1);
    Device::SeedAll(4);
    std::string error;
    backend = SdlBackend::Create({.title = "race window test", .width = width, .height = height, .vsync = false},
                                 error);
    ASSERT_NE(backend, nullptr) << error;
    SetCurrentRenderer(&backend->GetRenderer());
    Audio::Set(&audio);
    GameSessionOptions options;
    options.autoplay = autoplay;
    session = std::make_unique<GameSession>(*backend, backend->GetRenderer(), options);
    session->LoadFirstScene(SceneType::GameScene);
  }

  HeadlessAudio audio;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<GameSession> session;
};

}  // namespace orvik::test
