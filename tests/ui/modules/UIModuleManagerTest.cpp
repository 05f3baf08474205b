/*
 * Checks how the module manager stacks modules and what follows the current one: the input mask,
 * the backdrop, the back key and the button focus. The fixture registers a small stand-alone
 * module under several names in the pool, then creates the manager and runs frames until it has
 * built its boxes. Tests open modules with ShowModule and close them through Hide or the back key,
 * and each closing hands control to the module recorded in preBoxType. Every fixture test gets a
 * new harness, but the services reached through Instance() and the static quality level are not
 * members of the fixture.
 */
#include <gtest/gtest.h>

#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UIInputCamera.h"
#include "platform/UISprite.h"
#include "support/TestSupport.h"
#include "ui/UIHarness.h"
#include "ui/modules/EventLayerController.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/QualitySetting.h"
#include "ui/modules/TranslucentUIMaskManager.h"
#include "ui/modules/UIBoxBase.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/modules/UIManager.h"

using namespace orvik;
using T = UISceneModuleType;

namespace {

// A module that closes at once and counts the back keys it got.
class TestBox : public UIBoxBase {
 public:
  explicit TestBox(T type) : type(type) {}
  // Hiding runs both ways: this calls HideModule so that the manager makes the covered module
  // current again, and for the counter bar HideModule itself calls Hide. The counter goes up
  // before either call, so a repeated call from inside would show in it.
  void Hide() override {
    ++hides;
    UIBoxBase::Hide();
    if (UIManager* manager = UIManager::Instance()) manager->HideModule(type);
  }
  // Closes through Hide, so one back key raises both backs and hides.
  void Back() override {
    ++backs;
    Hide();
  }
  int backs = 0;
  int clicks = 0;
  int hides = 0;

 private:
  T type;
};

class ModuleManager : public ::testing::Test {
 protected:
  // The templates must be in the pool before the manager is created, because it builds its boxes
  // from them. A type left out of this list, such as GiftPackage, ends up with a null box, and
  // some tests rely on that.
  void SetUp() override {
    Pool& pool = ui.world.GetPools().Get(UIModuleManager::kPoolName);
    for (T type : {T::MainInterface, T::PropertyDisplay, T::Setting, T::Shop, T::LevelInfo,
                   T::CharacterDetail, T::ShopSecondSure}) {
      pool.RegisterTemplate(std::string(UISceneModuleTable::Name(type)), [type](World& world) -> Node& {
        Node& root = world.CreateNode(UISceneModuleTable::Name(type));
        auto& box = root.AddComponent<TestBox>(type);
        // With the tween off, a module opens and closes at once, so tests can check the result
        // without running frames.
        root.AddComponent<UIBoxTween>().TweenEnabled = false;
        UIFactory::Button(root, "OtherButton", {-150, 0}, {120, 60}, "", Color(1)).onClick.push_back([] {});
        UIButton& sure = UIFactory::Button(root, "SureButton", {150, 0}, {120, 60}, "", Color(1));
        // The capture refers to the component itself and not to the local name, so it stays valid
        // after this function returns, for as long as the component lives.
        sure.onClick.push_back([&box] { ++box.clicks; });
        return root;
      });
    }
    manager = &ui.world.CreateNode("UIScene").AddComponent<UIManager>();
    ui.Frames(1);
    while (manager->IsCreating()) ui.Frames(1);
  }

  // The cast is unchecked and the result is dereferenced, so pass only types that SetUp
  // registered.
  TestBox& Box(T type) { return *static_cast<TestBox*>(manager->GetBox(type)); }
  // The mask has one bit per layer: layer 11 gives 1 << 11 = 0x800, and likewise 0x20 is layer 5
  // and 0x2000 is layer 13.
  std::uint32_t Mask() const { return EventLayerController::Instance()->UICamera->eventMask; }
  TranslucentUIMaskManager& Backdrop() { return *TranslucentUIMaskManager::Instance(); }

  test::UIHarness ui;
  UIManager* manager = nullptr;
};

TEST_F(ModuleManager, CreatesEachModuleHiddenOnItsTierAndSignalsReadiness) {
  EXPECT_TRUE(GlobalConst::IsUIReady);
  EXPECT_TRUE(GlobalConst::IsReady);
  Node* setting = manager->GetBoxNode(T::Setting);
  ASSERT_NE(setting, nullptr);
  EXPECT_FALSE(setting->ActiveSelf());
  EXPECT_EQ(setting->layer, 11);
  EXPECT_EQ(setting->Find("SureButton")->layer, 11) << "the whole module is on its tier's layer";
  EXPECT_EQ(setting->Parent(), ui.world.Get(manager->SecondCanvas));
  EXPECT_EQ(manager->GetBox(T::GiftPackage), nullptr) << "no template in this build";
  EXPECT_EQ(manager->GetBox(T::GamePause), nullptr) << "a race module";
}

// Each module remembers the one it covered, so closing walks back Shop, Setting, MainInterface.
// The input mask goes 0x2000, 0x800, 0x20 and the backdrop's order 60, 20, 0 along with it; if one
// of them lagged behind, input or dimming would belong to a closed module.
TEST_F(ModuleManager, StackHandsTheFocusBackInOrder) {
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::Setting);
  manager->ShowModule(T::Shop);
  EXPECT_EQ(manager->curBoxType, T::Shop);
  EXPECT_EQ(Mask(), 0x2000u);
  EXPECT_EQ(Backdrop().sortingOrder, 60);
  EXPECT_EQ(Box(T::Shop).preBoxType, T::Setting);

  Box(T::Shop).Hide();
  EXPECT_EQ(manager->curBoxType, T::Setting);
  EXPECT_EQ(Mask(), 0x800u) << "the covered module's input layer comes back";
  EXPECT_EQ(Backdrop().sortingOrder, 20);
  EXPECT_EQ(Backdrop().color, Backdrop().showColor);

  Box(T::Setting).Hide();
  EXPECT_EQ(manager->curBoxType, T::MainInterface);
  EXPECT_EQ(Mask(), 0x20u);
  EXPECT_EQ(Backdrop().sortingOrder, 0);
  EXPECT_EQ(Backdrop().color, Backdrop().hideColor) << "pages have a transparent backdrop";
}

TEST_F(ModuleManager, BackKeyReachesOnlyTheTopModuleAndCanBeSwitchedOff) {
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::Setting);
  manager->ShowModule(T::ShopSecondSure);
  ui.PressKey(Key::Escape);
  EXPECT_EQ(Box(T::ShopSecondSure).backs, 1);
  EXPECT_EQ(Box(T::Setting).backs, 0);
  EXPECT_EQ(manager->curBoxType, T::Setting);

  // The switch is off for one Escape, which must leave the count at 0. It has to be on again
  // before the gamepad's Back can raise it to 1.
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(false);
  ui.PressKey(Key::Escape);
  EXPECT_EQ(Box(T::Setting).backs, 0);
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(true);
  ui.PressPad(GamepadButton::Back);
  EXPECT_EQ(Box(T::Setting).backs, 1) << "a gamepad's back button is the back key";
}

TEST_F(ModuleManager, ShowingAModuleWithoutABoxChangesNothing) {
  test::LogCapture log;
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::Setting);
  // Taken as a copy before the loop, so that each failed call is compared with the state before
  // the first one.
  const glm::vec4 color = Backdrop().color;
  for (T missing : {T::GiftPackage, T::DayTask, T::GamePause, static_cast<T>(99)}) {
    manager->ShowModule(missing);
    EXPECT_EQ(manager->curBoxType, T::Setting);
    EXPECT_EQ(Mask(), 0x800u);
    EXPECT_EQ(Backdrop().color, color);
    EXPECT_EQ(Backdrop().sortingOrder, 20);
  }
  EXPECT_TRUE(log.Contains("GiftPackage"));
  // A single Escape must lead straight to MainInterface, which shows that the four failed calls
  // left nothing on the stack.
  ui.PressKey(Key::Escape);
  EXPECT_EQ(Box(T::Setting).backs, 1) << "the back key still closes the dialog";
  EXPECT_EQ(manager->curBoxType, T::MainInterface);
}

TEST_F(ModuleManager, CounterBarShowsWithoutTakingTheFocus) {
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::Setting);
  manager->ShowModule(T::PropertyDisplay);
  EXPECT_TRUE(manager->GetBoxNode(T::PropertyDisplay)->ActiveSelf());
  EXPECT_EQ(manager->curBoxType, T::Setting);
  ui.PressKey(Key::Escape);
  EXPECT_EQ(Box(T::Setting).backs, 1);
  EXPECT_EQ(Box(T::PropertyDisplay).backs, 0);
}

// HideModule calls the bar's Hide, which calls HideModule again; that inner call must not call
// Hide a second time, or the two would recurse without end. The second half enters the same circle
// from Hide, so the count goes from 1 to 2 and not to 3.
TEST_F(ModuleManager, HidingTheCounterBarEndsThoughItsHideHidesItsModule) {
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::Setting);
  manager->ShowModule(T::PropertyDisplay);
  // The bar's Hide calls HideModule(PropertyDisplay) as every module's Hide does.
  manager->HideModule(T::PropertyDisplay);
  EXPECT_EQ(Box(T::PropertyDisplay).hides, 1) << "the manager calls the bar's Hide once, not again from inside it";
  EXPECT_EQ(manager->curBoxType, T::Setting);
  Box(T::PropertyDisplay).Hide();
  EXPECT_EQ(Box(T::PropertyDisplay).hides, 2) << "a bar closing itself runs its Hide once too";
  EXPECT_EQ(manager->curBoxType, T::Setting);
}

// If the second call recorded the current module as the covered one, preBoxType would be LevelInfo
// itself and closing it could never lead back to MainInterface.
TEST_F(ModuleManager, ShowingTheCurrentModuleAgainKeepsWhatItCovered) {
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::LevelInfo);
  manager->ShowModule(T::LevelInfo);
  EXPECT_EQ(Box(T::LevelInfo).preBoxType, T::MainInterface);
  Box(T::LevelInfo).Hide();
  EXPECT_EQ(manager->curBoxType, T::MainInterface) << "closing it does not leave it current under itself";
}

TEST_F(ModuleManager, InputLayerLetsOnlyTheCurrentTierBePressed) {
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::Setting);
  // Both modules have a SureButton at the same place; only the dialog's takes the tap.
  ui.Frames(1);
  ui.Tap({150, 0});
  EXPECT_EQ(Box(T::Setting).clicks, 1);
  EXPECT_EQ(Box(T::MainInterface).clicks, 0);
  Box(T::Setting).Hide();
  ui.Frames(1);
  ui.Tap({150, 0});
  EXPECT_EQ(Box(T::MainInterface).clicks, 1);
}

TEST_F(ModuleManager, BackdropMirrorsForTheCharacterScreens) {
  manager->ShowModule(T::MainInterface);
  Node& picture = *ui.world.Get(Backdrop().imgBG);
  for (T type : {T::CharacterDetail, T::LevelInfo, T::Shop}) {
    manager->ShowModule(type);
    // The picture is mirrored by a negative x scale. Shop comes last in the list to show that the
    // mirroring is undone and does not stick.
    const bool mirrored = type != T::Shop;
    EXPECT_EQ(picture.localScale.x < 0.0f, mirrored) << UISceneModuleTable::Name(type);
    EXPECT_TRUE(picture.ActiveSelf());
  }
  manager->ShowModule(T::ShopSecondSure);
  EXPECT_TRUE(ui.world.Get(Backdrop().blackBg)->ActiveSelf()) << "both pictures";
  EXPECT_EQ(Backdrop().sortingOrder, 80);
}

// The scale is 1 at an aspect of 5:3 and grows in both directions: 2.0 / 1.6667 = 1.2 for a wider
// screen and 1.6667 / 1.3333 = 1.25 for a narrower one.
TEST(TranslucentUIMask, ScreenScaleCoversAnyAspect) {
  EXPECT_EQ(TranslucentUIMaskManager::ScreenScale(1000.0f / 600.0f), 1.0f);
  EXPECT_NEAR(TranslucentUIMaskManager::ScreenScale(2.0f), 1.2f, 1e-4f);
  EXPECT_NEAR(TranslucentUIMaskManager::ScreenScale(4.0f / 3.0f), 1.25f, 1e-4f);
}

TEST_F(ModuleManager, OpenAndCloseAnimationsFollowModeAndQuality) {
  Node& node = *manager->GetBoxNode(T::Shop);
  auto& tween = *node.GetComponent<UIBoxTween>();
  tween.TweenEnabled = true;
  tween.ShowTweenMode = _ShowTweenMode::RightToLeft;
  tween.HideTweenMode = _HideTweenMode::VerticalShrink;
  manager->ShowModule(T::Shop);
  EXPECT_EQ(node.localPosition, tween.RightHidePos) << "starts at the right";
  ui.Seconds(0.35f);
  EXPECT_NEAR(glm::length(node.localPosition - tween.ShowPos), 0.0f, 1e-3f);
  // The node has to stay active while it shrinks, since the animation would not be seen on an
  // inactive one. It goes inactive when the tween ends.
  Box(T::Shop).Hide();
  EXPECT_TRUE(node.ActiveSelf()) << "still shrinking";
  ui.Seconds(0.35f);
  EXPECT_FALSE(node.ActiveSelf());
  EXPECT_EQ(node.localScale, tween.VerticalHideScale);

  // The shrink left the node at VerticalHideScale, so showing it without motion must still put
  // back both position and scale.
  QualitySetting::deviceQualityLevel = DeviceQualityLevel::Middle;
  manager->ShowModule(T::Shop);
  EXPECT_EQ(node.localPosition, tween.ShowPos) << "no motion below High quality";
  EXPECT_EQ(node.localScale, tween.ShowScale);
  Box(T::Shop).Hide();
  EXPECT_FALSE(node.ActiveSelf());
  // The level is static and outlives the fixture, so it must be set back or later tests would run
  // without animations.
  QualitySetting::deviceQualityLevel = DeviceQualityLevel::High;
}

// The two waits bracket the limit: 9.5 seconds is too early, 9.5 + 0.6 = 10.1 is past it. The
// parent is checked too, because the covered page has a SureButton of its own. The focus is
// already up, so a single Enter clicks.
TEST_F(ModuleManager, FocusAppearsAfterTenSecondsOnThePreferredButton) {
  manager->ShowModule(T::MainInterface);
  manager->ShowModule(T::Setting);
  PublicSceneObject& service = PublicSceneObject::Instance();
  ui.Seconds(9.5f);
  EXPECT_FALSE(service.focusPoint.IsShown());
  ui.Seconds(0.6f);
  ASSERT_TRUE(service.focusPoint.IsShown());
  EXPECT_EQ(service.focusPoint.Focused()->GetNode().Name(), "SureButton");
  EXPECT_EQ(service.focusPoint.Focused()->GetNode().Parent(), manager->GetBoxNode(T::Setting));
  ui.PressKey(Key::Enter);
  EXPECT_EQ(Box(T::Setting).clicks, 1);
}

// The first key after a layer change is used up by showing the focus. Had the first Left also
// moved it, the focus would be on OtherButton, which lies to the left. In the same way the dialog
// needs two Enters for one click.
TEST_F(ModuleManager, AKeyAfterALayerChangeBringsTheFocusAtOnce) {
  manager->ShowModule(T::MainInterface);
  ui.Frames(2);
  PublicSceneObject& service = PublicSceneObject::Instance();
  ui.PressKey(Key::Left);
  ASSERT_TRUE(service.focusPoint.IsShown());
  EXPECT_EQ(service.focusPoint.Focused()->GetNode().Name(), "SureButton") << "the key only shows it";
  ui.PressKey(Key::Left);
  EXPECT_EQ(service.focusPoint.Focused()->GetNode().Name(), "OtherButton");
  manager->ShowModule(T::Setting);
  ui.PressKey(Key::Enter);
  EXPECT_EQ(Box(T::MainInterface).clicks, 0) << "the covered page's button no longer takes Enter";
  EXPECT_EQ(Box(T::Setting).clicks, 0);
  ui.PressKey(Key::Enter);
  EXPECT_EQ(Box(T::Setting).clicks, 1);
}

TEST_F(ModuleManager, LayerWithoutActiveButtonsReportsIt) {
  test::LogCapture log;
  manager->ShowModule(T::MainInterface);
  manager->GetBoxNode(T::MainInterface)->Find("SureButton")->SetActive(false);
  manager->GetBoxNode(T::MainInterface)->Find("OtherButton")->SetActive(false);
  // Runs past the ten seconds after which the focus would appear by itself, which is when the
  // layer is searched for a button.
  ui.Seconds(10.1f);
  EXPECT_TRUE(log.Contains("UI Layer hasn't any button, please check again!"));
  EXPECT_FALSE(PublicSceneObject::Instance().focusPoint.IsShown());
}

}  // namespace
