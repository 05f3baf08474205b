/*
 * Plays a walk through the demonstration page with simulated input and checks which module is
 * current, which button has the focus and whether the quit callback ran. The fixture builds the
 * scene, waits for the main page and turns each abstract action into a key or a gamepad button by
 * the test parameter, so one walk serves both devices. The steps depend on each other, since an
 * action starts from the focus and module the one before it left. A separate test checks only that
 * the scene draws.
 */
#include <gtest/gtest.h>

#include "platform/UIButton.h"
#include "support/TestSupport.h"
#include "ui/UIHarness.h"
#include "ui/menu/DemoScene.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIManager.h"

using namespace orvik;
using T = UISceneModuleType;

namespace {

enum class Action { Up, Down, Left, Right, Press, Back };

// The demonstration page driven by one kind of device only.
class DemoScene : public ::testing::TestWithParam<bool> {
 protected:
  // The page is not current at once, so the loop steps single frames, 200 at most, until it is. If
  // the ASSERT fails, GoogleTest skips the test body.
  void SetUp() override {
    BuildDemoScene(ui.world, [this] { ++quits; });
    for (int i = 0; i < 200 && !Current(T::MainInterface); ++i) ui.Frames(1);
    ASSERT_TRUE(Current(T::MainInterface));
    ui.Seconds(0.5f);
  }

  // A missing manager or box counts as not current, which lets SetUp poll this while the scene is
  // still starting.
  bool Current(T type) const {
    const UIManager* manager = UIManager::Instance();
    const Node* box = manager ? manager->GetBoxNode(type) : nullptr;
    return box && manager->curBoxType == type && box->ActiveSelf();
  }
  void Do(Action action) {
    const bool pad = GetParam();
    switch (action) {
      case Action::Up: pad ? ui.PressPad(GamepadButton::DPadUp) : ui.PressKey(Key::Up); break;
      case Action::Down: pad ? ui.PressPad(GamepadButton::DPadDown) : ui.PressKey(Key::Down); break;
      case Action::Left: pad ? ui.PressPad(GamepadButton::DPadLeft) : ui.PressKey(Key::Left); break;
      case Action::Right: pad ? ui.PressPad(GamepadButton::DPadRight) : ui.PressKey(Key::Right); break;
      case Action::Press: pad ? ui.PressPad(GamepadButton::Confirm) : ui.PressKey(Key::Enter); break;
      case Action::Back: pad ? ui.PressPad(GamepadButton::Back) : ui.PressKey(Key::Escape); break;
    }
    ui.Seconds(0.4f);  // let open and close animations finish
  }
  // Returns an empty string when no button has the focus, so comparing with "" asks whether there
  // is any focus.
  std::string Focused() const {
    const UIButton* button = PublicSceneObject::Instance().focusPoint.Focused();
    return button ? button->GetNode().Name() : "";
  }

  test::UIHarness ui{{1280, 768}};
  int quits = 0;
};

TEST_P(DemoScene, EveryButtonOfThePageIsReachedAndPressedAndTheBackKeyClosesTheTopModule) {
  Do(Action::Down);
  EXPECT_EQ(Focused(), "StartButton") << "the first key shows the focus on the preferred button";
  {
    // The harness has no race scene, so the request shows in the log and the page stays.
    test::LogCapture log;
    Do(Action::Press);
    EXPECT_TRUE(log.Contains("no scene named GameScene")) << "Start Race goes to the race scene";
  }

  Do(Action::Down);
  EXPECT_EQ(Focused(), "AchievementButton");
  Do(Action::Press);
  EXPECT_TRUE(Current(T::Achievement));
  Do(Action::Down);  // the list's focus comes up at once
  EXPECT_NE(Focused(), "");
  Do(Action::Back);
  EXPECT_TRUE(Current(T::MainInterface));
  EXPECT_FALSE(UIManager::Instance()->GetBoxNode(T::Achievement)->ActiveSelf());

  Do(Action::Down);
  EXPECT_EQ(Focused(), "StartButton");
  Do(Action::Right);
  EXPECT_EQ(Focused(), "SettingButton");
  Do(Action::Press);
  EXPECT_TRUE(Current(T::Setting));
  Do(Action::Back);
  EXPECT_TRUE(Current(T::MainInterface));

  // The page has just come back, so the first Down only brings the focus up on StartButton. The
  // next two move it to AchievementButton and then OfferButton.
  Do(Action::Down);
  Do(Action::Down);
  Do(Action::Down);
  EXPECT_EQ(Focused(), "OfferButton");
  Do(Action::Press);
  EXPECT_TRUE(Current(T::MainInterface)) << "the offer screen is not in this build: nothing changes";
  Do(Action::Right);
  EXPECT_EQ(Focused(), "ExitButton");
  Do(Action::Press);
  EXPECT_TRUE(Current(T::ExitGame));
  Do(Action::Back);
  EXPECT_TRUE(Current(T::MainInterface));

  Do(Action::Back);
  EXPECT_TRUE(Current(T::ExitGame)) << "the page's back key asks before leaving";
  // The first press in the fresh dialog only shows the focus; the second one presses SureButton. A
  // count of exactly 1 also proves that closing the dialog with Back earlier did not quit.
  Do(Action::Press);
  EXPECT_EQ(Focused(), "SureButton");
  Do(Action::Press);
  EXPECT_EQ(quits, 1);
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndGamepad, DemoScene, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gamepad" : "Keyboard"; });

TEST(DemoSceneDrawing, BuildsAFrameWithTheCountingRenderer) {
  test::UIHarness ui;
  BuildDemoScene(ui.world);
  ui.Seconds(1.0f);
  EXPECT_GT(ui.renderer.LastCounters().quadsDrawn, 50);
}

}  // namespace
