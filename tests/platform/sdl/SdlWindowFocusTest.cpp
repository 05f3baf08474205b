#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "outcome/revive/GamePauseControllor.h"
#include "platform/Audio.h"
#include "platform/World.h"
#include "platform/sdl/SdlRaceWindow.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

// A player who turns to another window. It runs alone (see tests/CMakeLists.txt): another
// test's new window would take the focus in the middle of it.
using SdlWindowFocusTest = test::SdlRaceWindow;

SDL_Event WindowEvent(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  return event;
}

TEST_F(SdlWindowFocusTest, LosingTheFocusPausesTheRaceAndMutesUntilTheFocusIsBack) {
  StartRace(640, 384, false);
  // Whatever the display did with the new window, it has the focus now.
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  session->Run(2);
  const float sound = audio.Volume(AudioCategory::Sound);
  const float music = audio.Volume(AudioCategory::Music);
  ASSERT_GT(sound, 0.0f) << "nothing to mute";
  ASSERT_GT(music, 0.0f) << "nothing to mute";

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  session->Run(30);
  EXPECT_FALSE(RaceRunning()) << "the race pauses";
  EXPECT_NE(session->GetWorld().FindComponent<GamePauseControllor>(), nullptr) << "on its pause screen";
  EXPECT_EQ(audio.Volume(AudioCategory::Sound), 0.0f);
  EXPECT_EQ(audio.Volume(AudioCategory::Music), 0.0f);
  // A scene loading meanwhile sets the player's volumes again: the game stays silent.
  audio.SetVolume(AudioCategory::Music, music * 0.5f);
  session->Run(2);
  EXPECT_EQ(audio.Volume(AudioCategory::Music), 0.0f);

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  session->Run(30);
  EXPECT_EQ(audio.Volume(AudioCategory::Sound), sound);
  EXPECT_EQ(audio.Volume(AudioCategory::Music), music * 0.5f) << "the volume set last comes back";
  EXPECT_FALSE(RaceRunning()) << "the player continues from the pause screen, not the window";
  const fs::path picture = fs::path(ORVIK_BINARY_DIR) / "test-data" / "race-paused-by-focus.png";
  EXPECT_TRUE(backend->GetRenderer().Screenshot(picture));
}

}  // namespace
}  // namespace orvik
