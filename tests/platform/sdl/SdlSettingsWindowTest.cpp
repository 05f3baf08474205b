/*
 * Opens the settings dialog in a real window and checks it from the player's side: where its
 * buttons lie in four window shapes, and what the controls page says about the plugged-in pad.
 * Both tests take the same path: open the UI scene, wait in MenuArrived until the main menu is up,
 * show the Setting module, and run some frames before looking at it. After each change of page or
 * pad the session runs a few more frames, since nothing in the window moves on by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/Node.h"
#include "platform/UI.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "platform/sdl/SdlRaceWindow.h"
#include "platform/sdl/VirtualPad.h"
#include "ui/loading/LoadingPage.h"
#include "ui/menu/ControlsSettingsPage.h"
#include "ui/menu/MenuDialog.h"
#include "ui/menu/SettingControllor.h"
#include "ui/modules/UIModuleManager.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

struct WindowShape {
  const char* name;
  int width, height;
};

// The settings dialog in a real window of each shape: every page's buttons lie inside the
// window whole. The screenshots are kept beside the build to look at.
class SdlSettingsWindowTest : public test::SdlRaceWindow, public testing::WithParamInterface<WindowShape> {
 protected:
  bool MenuArrived() {
    // The wait is capped at 60 * 30 = 1800 frames, so a menu that never comes fails the caller's
    // assertion instead of hanging the run.
    for (int frame = 0; frame < 60 * 30; ++frame) {
      // Both are looked up anew in each frame, because either may still be null, or be replaced,
      // while the scene loads.
      const LoadingPage* page = LoadingPage::Instance();
      const UIModuleManager* manager = CurrentUIManager();
      if (page && !page->IsLoading() && manager && manager->GetBoxNode(UISceneModuleType::MainInterface) &&
          manager->GetBoxNode(UISceneModuleType::MainInterface)->ActiveSelf())
        return true;
      session->Run(1);
    }
    return false;
  }
};

TEST_P(SdlSettingsWindowTest, EveryPageOfTheSettingsLiesInsideTheWindow) {
  const WindowShape shape = GetParam();
  OpenScene(shape.width, shape.height, SceneType::UIScene);
  ASSERT_TRUE(MenuArrived());
  UIModuleManager::OfScene(false)->ShowModule(UISceneModuleType::Setting);
  session->Run(60);
  auto* dialog = MenuModule<SettingControllor>(UISceneModuleType::Setting);
  ASSERT_NE(dialog, nullptr);
  // The order must follow SettingControllor::Page, since the loop casts its index to that enum.
  // The names only label failures and pictures, but a page added to the dialog needs one here too.
  constexpr const char* kPages[] = {"sound", "display", "controls", "accessibility"};
  for (int page = 0; page < SettingControllor::kPages; ++page) {
    SCOPED_TRACE(kPages[page]);
    dialog->ShowPage(static_cast<SettingControllor::Page>(page));
    session->Run(5);
    const std::set<std::string> shown = ExpectButtonsInsideTheWindow();
    // A button that is absent cannot be found lying outside, so the close button and the four tabs
    // are also asked for by name on every page.
    for (const char* name : {"CloseButton", "SoundTab", "DisplayTab", "ControlsTab", "AccessTab"})
      EXPECT_TRUE(shown.contains(name)) << name << " is not in the window";
    const fs::path picture = fs::path(ORVIK_BINARY_DIR) / "test-data" /
                             (std::string("settings-") + kPages[page] + "-" + shape.name + ".png");
    fs::create_directories(picture.parent_path());
    EXPECT_TRUE(backend->GetRenderer().Screenshot(picture));
  }
}

// The controls page names the pad that is plugged in, and says so when none is.
TEST_F(SdlSettingsWindowTest, TheControlsPageNamesTheConnectedPad) {
  OpenScene(1280, 768, SceneType::UIScene);
  ASSERT_TRUE(MenuArrived());
  UIModuleManager::OfScene(false)->ShowModule(UISceneModuleType::Setting);
  session->Run(30);
  auto* dialog = MenuModule<SettingControllor>(UISceneModuleType::Setting);
  ASSERT_NE(dialog, nullptr);
  dialog->ShowPage(SettingControllor::Page::Controls);
  session->Run(2);
  // One reference is kept through the plugging and unplugging, so the test expects the same label
  // to change its text in place.
  const UIText& name = *dialog->controlsPage->padName;
  EXPECT_EQ(name.Text(), "No gamepad connected");
  ASSERT_GE(test::AttachVirtualPad("Settings Test Pad", 0x0002), 0) << SDL_GetError();
  session->Run(5);
  EXPECT_EQ(name.Text(), "Gamepad: Settings Test Pad");
  SDL_JoystickDetachVirtual(0);
  session->Run(5);
  EXPECT_EQ(name.Text(), "No gamepad connected");
}

// The shape's name becomes the test's suffix and part of the picture's file name. GoogleTest wants
// such names unique and made of letters, digits and underscores, hence "4x3" rather than "4:3".
INSTANTIATE_TEST_SUITE_P(Shapes, SdlSettingsWindowTest,
                         testing::Values(WindowShape{"4x3", 1024, 768}, WindowShape{"16x9", 1280, 720},
                                         WindowShape{"21x9", 1680, 720}, WindowShape{"tall", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik
