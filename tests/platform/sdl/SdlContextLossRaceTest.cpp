#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>
#include <set>

#include "platform/SceneRenderer.h"
#include "platform/sdl/SdlRaceWindow.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"

namespace orvik {
namespace {

// A race in a real window (under a virtual X display in CI) loses its GL context half-way, as
// a phone's does in the background: the race must run on and be drawn whole in the new one.
class SdlContextLossRaceTest : public test::SdlRaceWindow {
 protected:
  void SetUp() override {
    SdlRaceWindow::SetUp();
    if (!IsSkipped()) OpenRace(640, 384, true);
  }

  float PlayerLength() const {
    const CarManager* cars = CarManager::Instance();
    return cars && cars->playerCarMove ? cars->playerCarMove->moveLen : 0.0f;
  }

  test::TempFolder folder;
};

TEST_F(SdlContextLossRaceTest, TheRaceRunsOnAndIsDrawnAfterTheContextIsRebuilt) {
  const float start = PlayerLength();
  // Past the opening flight and the countdown: the player's car is under way.
  for (int i = 0; i < 200 && PlayerLength() <= start + 20.0f; ++i) session->Run(15);
  const float before = PlayerLength();
  ASSERT_GT(before, start + 20.0f) << "the race never got going";

  ASSERT_TRUE(backend->RecreateContext());
  session->Run(60);
  EXPECT_GT(PlayerLength(), before) << "the race runs on";
  EXPECT_TRUE(session->RaceSummary().empty()) << "and is not over yet";
  const RenderCounters counters = backend->GetRenderer().LastCounters();
  EXPECT_GT(counters.itemsDrawn, 10);
  EXPECT_EQ(counters.itemsSkipped, 0) << "every mesh is known by its old id";
  EXPECT_GT(counters.quadsDrawn, 0) << "the race display is drawn";

  const std::filesystem::path path = folder.Path() / "after-rebuild.png";
  ASSERT_TRUE(backend->GetRenderer().Screenshot(path));
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.string().c_str(), &width, &height, &channels, 3),
                                                   stbi_image_free);
  ASSERT_TRUE(pixels);
  std::set<int> colours;
  for (int i = 0; i < width * height; ++i) {
    const stbi_uc* p = pixels.get() + static_cast<std::size_t>(i) * 3;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  EXPECT_GT(colours.size(), 200u) << "a whole scene, not a cleared screen: " << path;
}

}  // namespace
}  // namespace orvik
