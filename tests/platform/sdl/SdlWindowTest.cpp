#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/UI.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/World.h"
#include "platform/sdl/SdlRaceWindow.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

// A race as a player has it on the desktop, in a real window (under a virtual X display in
// CI): the window's shape and the desktop's own keys.
using SdlWindowTest = test::SdlRaceWindow;

struct WindowShape {
  const char* name;
  int width, height;
};

class SdlWindowShapeTest : public SdlWindowTest, public testing::WithParamInterface<WindowShape> {};

// The 5:3 layout is scaled to fit and centred, so a screen of any shape shows every button
// whole. The screenshot is kept beside the build to look at.
TEST_P(SdlWindowShapeTest, EveryButtonOfTheRaceDisplayLiesInsideTheWindow) {
  const WindowShape shape = GetParam();
  StartRace(shape.width, shape.height, true);
  session->Run(30);
  const glm::vec2 window(backend->GetRenderer().ScreenSize());
  ASSERT_EQ(window, glm::vec2(shape.width, shape.height));
  const std::set<std::string> shown = ExpectButtonsInsideTheWindow();
  for (const char* name : {"PauseButton", "LeftButton", "RightButton", "PickPropBtn"})
    EXPECT_TRUE(shown.contains(name)) << name << " is not in the window";
  const fs::path picture = fs::path(ORVIK_BINARY_DIR) / "test-data" / (std::string("race-") + shape.name + ".png");
  fs::create_directories(picture.parent_path());
  EXPECT_TRUE(backend->GetRenderer().Screenshot(picture));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SdlWindowShapeTest,
                         testing::Values(WindowShape{"4x3", 1024, 768}, WindowShape{"16x9", 1280, 720},
                                         WindowShape{"21x9", 1680, 720}, WindowShape{"tall", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlWindowTest, F12SavesTheFrameAsAPictureInTheDataFolder) {
  StartRace(640, 384, true);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F12;
  key.key.keysym.scancode = SDL_SCANCODE_F12;
  Push(key);
  session->Run(2);

  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(dataFolder.Path() / "pictures")) pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(pictures[0].filename().string().starts_with("orvik-kart-20")) << pictures[0];
  EXPECT_EQ(pictures[0].extension(), ".png");
  int width = 0, height = 0, channels = 0;
  ASSERT_TRUE(stbi_info(pictures[0].string().c_str(), &width, &height, &channels)) << "not a PNG: " << pictures[0];
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 384);
  EXPECT_NE(SdlBackend::NextScreenshotPath(), pictures[0]) << "the next picture does not overwrite it";
}

}  // namespace
}  // namespace orvik
