#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/SdlBackend.h"

namespace orvik {
namespace {

// A phone sends the game to the background and back as SDL application events; the game must
// hear each change once, in order, so that it saves on the way out.
TEST(SdlLifecycleTest, BackgroundAndForegroundReachTheGameOncePerChange) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the tests under xvfb-run";
  std::string error;
  auto backend = SdlBackend::Create({.title = "lifecycle test", .width = 160, .height = 96, .vsync = false}, error);
  ASSERT_NE(backend, nullptr) << error;
  std::vector<bool> heard;
  backend->onApplicationPause = [&](bool paused) { heard.push_back(paused); };

  auto send = [&](std::vector<Uint32> types) {
    for (const Uint32 type : types) {
      SDL_Event event{};
      event.type = type;
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    ASSERT_TRUE(backend->BeginFrame());
  };
  send({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
  EXPECT_EQ(heard, std::vector<bool>{true});
  send({SDL_APP_WILLENTERBACKGROUND});
  EXPECT_EQ(heard, std::vector<bool>{true}) << "already in the background";
  send({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace orvik
