/*
 * Runs the real menu scene, and the race scene it leads to, without a window and checks what the
 * player would see. A test prepares the shared player profile, starts a headless game session,
 * then either queues input events or calls a screen's controller, and lets frames run before it
 * reads the result. Input and scene changes take effect only as frames run, so checks follow a
 * wait on a condition or a fixed number of frames. The profile, preferences, clock and several
 * managers are process-wide, so tests that change those beyond the fixture put them back.
 * Controllers belong to one menu scene and are fetched again after a race.
 */
#include "scenes/MenuScene.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/TimeTool.h"
#include "data/daily/AchievementCheckManager.h"
#include "data/daily/ConvertCenter.h"
#include "data/daily/DailyMissionCheckManager.h"
#include "data/daily/LuckyWheel.h"
#include "data/daily/SignInCalendar.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "outcome/results/RaceExit.h"
#include "platform/Ads.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"
#include "platform/Node.h"
#include "platform/UI.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"
#include "scenes/KeyScript.h"
#include "support/TestSupport.h"
#include "ui/character/SwipeArea.h"
#include "ui/loading/LoadingPage.h"
#include "ui/menu/LevelInfoControllor.h"
#include "ui/menu/LevelSelectControllor.h"
#include "ui/menu/LevelSelectItem.h"
#include "ui/menu/LockTipControllor.h"
#include "ui/menu/MainInterfaceControllor.h"
#include "ui/menu/AccessibilitySettingsPage.h"
#include "ui/menu/ControlsSettingsPage.h"
#include "ui/menu/DisplaySettingsPage.h"
#include "ui/menu/SettingControllor.h"
#include "ui/modules/DialogBox.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;
using T = UISceneModuleType;

namespace {

// The menu scene the player sees, on the headless backends, with the keys going through the
// queue a window fills.
class MenuFixture : public test::ProfileFixture {
 protected:
  // Runs before any session exists, so the scene finds the profile already prepared. A test body
  // may still overwrite these values, provided it does so before Start when the scene reads them
  // while it is being built.
  MenuFixture() {
    AudioManger::ResetInstance();
    // Today's sign-in is collected, so the menu arrives on its main screen past level 1, and
    // the tutorial is behind the player: no step takes the screens these tests press.
    PastTheTutorial();
    PlayerData& player = PlayerData::Instance();
    player.SetSignInTimes(1);
    player.SetLastSignInDate(TimeTool::DateTimeToText(Device::Now()));
    // Both flags are static and outlive a session, so values left by an earlier test in the same
    // process are cleared before the next scene loads.
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
  }
  // The destructor body runs before the members are destroyed, so the audio instance is reset
  // while the session in `game` still exists.
  ~MenuFixture() override { AudioManger::ResetInstance(); }

  GameSession& Session() { return game->Session(); }
  World& GetWorld() { return Session().GetWorld(); }

  // Creates the session and runs frames until the first screen of the scene is up: the main menu
  // for the UI scene, the race interface otherwise. Profile values the scene reads while loading
  // must be set beforehand. A failed ASSERT here returns from Start only, so the calling test goes
  // on to its next line.
  void Start(SceneType scene = SceneType::UIScene, GameSessionOptions options = {}) {
    game = std::make_unique<HeadlessGame>(std::move(options));
    Session().LoadFirstScene(scene);
    ASSERT_TRUE(RunUntil([&] { return Arrived(scene == SceneType::UIScene ? T::MainInterface : T::GamePlayerUI); }));
  }
  // Frames until `done` holds; false when it never does.
  bool RunUntil(const std::function<bool()>& done, int limit = 60 * 120) {
    // The condition is tested before each frame, so nothing runs when it already holds. The
    // default limit is 60 * 120 = 7200 frames, which keeps a screen that does not arrive from
    // hanging the test.
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      Session().Run(1);
    }
    // Tested once more because the last frame of the loop may be the one that made the condition
    // true.
    return done();
  }
  // The screen is up and current, and no scene is loading.
  static bool Arrived(T type) {
    // Without a loading page the answer is false, so a wait that starts before the page is created
    // simply goes on.
    if (LoadingPage* page = LoadingPage::Instance(); !page || page->IsLoading()) return false;
    const UIModuleManager* manager = CurrentUIManager();
    const Node* box = manager ? manager->GetBoxNode(type) : nullptr;
    // An active box is not enough: it must also be the manager's current one, which tells the top
    // screen from one that is active but not current. A missing manager or box gives false.
    return box && box->ActiveSelf() && manager->curBoxType == type;
  }
  // The manager is dereferenced without a null check, so call this only while the menu scene is
  // loaded, not during a race.
  static UIModuleManager& Menu() { return *UIModuleManager::OfScene(false); }
  // A fixed 30 frames for input and screen changes to play out. It checks nothing itself; where a
  // scene has to load, RunUntil with Arrived is the right wait.
  void Settle() { Session().Run(30); }

  // Sends one key press, or the matching gamepad button, through the input queue. With a pad, the
  // arrows and Enter have their own buttons and whatever else is passed becomes Back, so Escape
  // and an unlisted key do the same thing.
  void Press(Key key, bool pad) {
    InputEventQueue& events = *game->Machine().Events();
    const GamepadButton button = key == Key::Up      ? GamepadButton::DPadUp
                                 : key == Key::Down  ? GamepadButton::DPadDown
                                 : key == Key::Left  ? GamepadButton::DPadLeft
                                 : key == Key::Right ? GamepadButton::DPadRight
                                 : key == Key::Enter ? GamepadButton::Confirm
                                                     : GamepadButton::Back;
    // Down and up go into separate frames, so the game sees the key held for one frame and
    // released in the next. A call therefore advances the session by two frames.
    for (const bool down : {true, false}) {
      if (pad)
        events.Push(InputEvent::GamepadButtonEvent(down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp, 0, button));
      else
        events.Push(InputEvent::KeyEvent(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
      Session().Run(1);
    }
  }
  // Gives the node's name without its parent, or an empty string when nothing has the focus. Names
  // can repeat under different parents; where that matters, MenuKeys compares paths.
  static std::string Focused() {
    const UIButton* button = PublicSceneObject::Instance().focusPoint.Focused();
    return button ? button->GetNode().Name() : "";
  }
  // The buttons of the focus registry; a button of a scene that is gone counts as -1000.
  std::size_t RegisteredButtons() {
    // A live button adds 1 and a dead handle adds 1000, so 12 live buttons and one leftover give
    // 1012. A leftover thus cannot pass for an ordinary button when two totals are compared. A
    // button listed under two masks counts twice.
    std::size_t count = 0;
    for (const auto& [mask, buttons] : PublicSceneObject::Instance().layerBtnDic)
      for (const NodeHandle button : buttons) count += GetWorld().IsAlive(button) ? 1 : 1000;
    return count;
  }

  // Null until Start creates it. Session, GetWorld and Press dereference it, so they may be used
  // only after Start.
  std::unique_ptr<HeadlessGame> game;
};

// Every button a screen shows is reached from the first focus with the arrows alone.
class MenuKeys : public MenuFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // Searches the screen as a graph: buttons are nodes and arrow presses are edges. From a button
  // taken off the list it tries the four directions and adds whatever gains the focus, until no
  // new path turns up. The result is empty if the first key brings up no focus.
  std::set<std::string> ReachedFrom(T type) {
    const bool pad = GetParam();
    Press(Key::Down, pad);  // the first key brings the focus up
    std::set<std::string> reached;
    std::vector<NodeHandle> queue;
    // Handles are stored rather than pointers, because frames run between finding a button and
    // visiting it, and its node may be gone by then.
    if (const UIButton* first = PublicSceneObject::Instance().focusPoint.Focused()) queue.push_back(first->GetNode().Handle());
    while (!queue.empty()) {
      Node* node = GetWorld().Get(queue.back());
      queue.pop_back();
      // The insert doubles as the visited check: a path seen before is skipped, which ends the
      // search although arrows lead back and forth between buttons.
      if (!node || !reached.insert(PathOf(*node)).second) continue;
      for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right}) {
        PublicSceneObject& focus = PublicSceneObject::Instance();
        // The previous direction may have moved the focus, so it is put back on this button and
        // the button grid is placed anew before the next press. Without this the four presses
        // would form one walk instead of four steps from the same button.
        focus.focusPoint.SetCurrentFocusItem(*node->GetComponent<UIButton>());
        focus.PlaceBtnToGrid(true);
        Press(key, pad);
        // A button counts only while the screen under test is still current, so a focus that lands
        // on another screen does not widen the search. An arrow that leads nowhere yields the same
        // button again, which the visited check drops.
        if (const UIButton* next = focus.focusPoint.Focused(); next && Arrived(type)) queue.push_back(next->GetNode().Handle());
      }
    }
    return reached;
  }
  // The parent's name keeps apart buttons that share a name, such as the level buttons of two map
  // items. The button must have a parent.
  static std::string PathOf(const Node& button) { return button.Parent()->Name() + "/" + button.Name(); }
  // The screen's buttons, and the counter bar's over the main screen.
  static std::set<std::string> Shown(T type) {
    std::set<std::string> names;
    for (const T box : {type, T::PropertyDisplay}) {
      // The counter bar is a box of its own, and its buttons are expected in the focus's reach
      // only on the main screen. For a dialog they are left out, so an arrow that strays to the
      // bar makes the comparison fail.
      if (box == T::PropertyDisplay && type != T::MainInterface) continue;
      for (const UIButton* button : Menu().GetBox(box)->BoxAllButtonList)
        if (button->GetNode().ActiveInHierarchy()) names.insert(PathOf(button->GetNode()));
    }
    return names;
  }
};

// Comparing the two sets for equality works in both directions: a shown button the arrows miss
// fails, and so does a focus that lands on a button the screen does not show.
TEST_P(MenuKeys, TheArrowsReachEveryButtonOfEveryScreenAndBackClosesTheTopOne) {
  Start();
  const bool pad = GetParam();
  EXPECT_EQ(ReachedFrom(T::MainInterface), Shown(T::MainInterface));
  for (const T dialog : {T::Setting, T::ExitGame, T::LevelInfo}) {
    SCOPED_TRACE(std::string(EnumName(dialog)));
    Menu().ShowModule(dialog);
    Settle();
    EXPECT_EQ(ReachedFrom(dialog), Shown(dialog));
    // Closing each dialog returns to the main screen, which the next round and the final exit
    // check start from.
    Press(Key::Escape, pad);
    Settle();
    EXPECT_TRUE(Arrived(T::MainInterface)) << "the back key closes the dialog";
  }
  Press(Key::Escape, pad);
  Settle();
  EXPECT_TRUE(Arrived(T::ExitGame)) << "the main screen's back key asks before leaving";
  // The first arrow after the dialog opens only brings the focus up, so it lands on the dialog's
  // first button rather than moving past it.
  Press(Key::Down, pad);
  EXPECT_EQ(Focused(), "SureButton");
  Press(Key::Enter, pad);
  EXPECT_EQ(Session().Run(100), 0) << "leaving quits the game";
}

// Runs the test twice, with false for the keyboard and true for the gamepad; the lambda turns the
// value into a readable test name.
INSTANTIATE_TEST_SUITE_P(KeyboardAndGamepad, MenuKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gamepad" : "Keyboard"; });

using MenuScene = MenuFixture;

// With stars {3, 1, 2} and level 4 to beat, the map has three kinds of item to show: won levels 1
// to 3, the open level 4, and locked levels from 5 on.
TEST_F(MenuScene, TheLevelMapShowsLocksAndStarsFromTheProfile) {
  PlayerData& player = PlayerData::Instance();
  player.SetLevelStarState({3, 1, 2});
  player.SetCurrentChallengeLevel(4);
  Start();
  // From the main screen past level 3 the map stays on the map.
  MainInterfaceControllor::Instance()->LevelGameOnClick();
  Settle();
  LevelSelectControllor& map = *LevelSelectControllor::Instance();
  ASSERT_EQ(map.items.size(), 40u);
  // Counts the stars visible in the whole hierarchy, not just those switched on themselves, so
  // stars inside a hidden container count as none. That is what makes the zero for locked levels
  // meaningful.
  const auto stars = [&](int level) {
    int shown = 0;
    for (int i = 0; i < LevelSelectItem::kStars; ++i)
      shown += map.Item(level)->GetNode().Find("StarContainer/Star" + std::to_string(i))->ActiveInHierarchy();
    return shown;
  };
  const auto open = [&](int level) { return map.Item(level)->goLevelButton->Interactable(); };
  EXPECT_EQ(stars(1), 3);
  EXPECT_FALSE(map.Item(1)->GetNode().Find("StarContainer/YellowStarTran")->ActiveSelf()) << "no stars left to earn";
  EXPECT_EQ(stars(2), 1);
  EXPECT_EQ(stars(3), 2);
  EXPECT_TRUE(open(1) && open(2) && open(3));
  EXPECT_TRUE(map.Item(1)->IconImage->GetNode().ActiveSelf()) << "a won level shows its track";
  EXPECT_TRUE(open(4));
  EXPECT_TRUE(map.Item(4)->IconHeadImage->GetNode().ActiveSelf()) << "the level to beat shows the player";
  EXPECT_TRUE(GetWorld().Get(map.Item(4)->LevelPS)->ActiveSelf());
  // The first locked level and the last one on the map, so both ends of the locked range are
  // checked.
  for (const int locked : {5, 40}) {
    EXPECT_FALSE(open(locked)) << locked;
    EXPECT_TRUE(map.Item(locked)->IconHeadGrayImage->GetNode().ActiveSelf());
    EXPECT_EQ(stars(locked), 0);
  }
  EXPECT_EQ(map.Item(7)->LevelText->Text(), "07");
  EXPECT_EQ(map.Item(10)->LevelText->Text(), "10");
  // The sum of the profile's stars, 3 + 1 + 2 = 6, over 40 levels with three stars each, 120.
  EXPECT_EQ(map.StarCountText->Text(), "6/120");

  // The click is sent straight to the button of a locked level, and the map must still be current
  // afterwards. The same call on level 2 then opens the details, which shows the click itself
  // works.
  map.Item(5)->goLevelButton->Click();
  Settle();
  EXPECT_TRUE(Arrived(T::LevelSelect)) << "a locked level opens nothing";
  map.Item(2)->goLevelButton->Click();
  Settle();
  EXPECT_TRUE(Arrived(T::LevelInfo));
  EXPECT_EQ(LevelInfoControllor::Instance()->levelId, 2);
  EXPECT_EQ(LevelInfoControllor::Instance()->LevelText->Text(), "Race 2");
}

TEST_F(MenuScene, OnTheMapTheKeysStartOnTheLevelToBeatAndEnterOpensIt) {
  PlayerData& player = PlayerData::Instance();
  player.SetLevelStarState({3, 3, 3});
  player.SetCurrentChallengeLevel(4);
  Start();
  MainInterfaceControllor::Instance()->LevelGameOnClick();
  Settle();
  ASSERT_TRUE(Arrived(T::LevelSelect)) << "past level 3 the map waits for a choice";
  // This first key brings the focus up and does not move it, so the focused button is the map's
  // chosen starting point, level 4.
  Press(Key::Down, false);
  EXPECT_EQ(PublicSceneObject::Instance().focusPoint.Focused(), LevelSelectControllor::Instance()->Item(4)->goLevelButton)
      << "not a locked level's marker";
  Press(Key::Enter, false);
  Settle();
  EXPECT_TRUE(Arrived(T::LevelInfo));
  EXPECT_EQ(LevelInfoControllor::Instance()->levelId, 4);
}

// The rows pair a count of one with larger counts and with upper limits, so singular, plural and
// "fewer than" wordings are all covered.
TEST_F(MenuScene, TheDetailsMissionsCountInTheRightNumber) {
  Start();
  LevelInfoControllor& detail = *LevelInfoControllor::Instance();
  const struct {
    int level;
    int row;
    const char* text;
  } cases[] = {
      {4, 1, "Speed up 1 time"},   {4, 2, "Take fewer than 4 prop hits"}, {8, 1, "Use 1 prop"},
      {7, 1, "Collect 75 coins"},  {6, 1, "Smash 2 traffic cars"},       {9, 2, "Bump other karts fewer than 5 times"},
  };
  for (const auto& c : cases) {
    // The controller is filled directly, without opening the dialog; the row texts are written by
    // InitData, so no frames need to run before they are read.
    detail.InitData(c.level);
    const Node* row = GetWorld().Get(detail.TaskContainer)->Find("TaskItem" + std::to_string(c.row));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find("Desc")->GetComponent<UIText>()->Text(), c.text) << "level " << c.level;
  }
}

// Starts with exactly one stamina point so that the first start succeeds and the second meets an
// empty store.
TEST_F(MenuScene, TheStartButtonSpendsTheLastStaminaPointAndThenRefuses) {
  PlayerData& player = PlayerData::Instance();
  player.SetItemNum(PlayerData::ItemType::Strength, 1);
  Start();
  LevelInfoControllor& detail = *LevelInfoControllor::Instance();
  detail.InitData(1);
  Menu().ShowModule(T::LevelInfo);
  Settle();
  detail.StartOnClick();
  // Read before a single frame has run: the point is taken by the click itself, not when the race
  // arrives.
  EXPECT_EQ(player.GetItemNum(PlayerData::ItemType::Strength), 0);
  ASSERT_TRUE(RunUntil([&] { return Arrived(T::GamePlayerUI); })) << "the race loads";
  EXPECT_EQ(player.GetSelectedLevel(), 1);
  EXPECT_EQ(player.GetGameMode(), "Level");

  RaceExit::ToLevelInfo(1);
  ASSERT_TRUE(RunUntil([&] { return Arrived(T::LevelInfo); }));
  // The controller is fetched again because the race replaced the menu scene; `detail` refers to
  // the one that went with the old scene and must not be used here.
  LevelInfoControllor::Instance()->StartOnClick();
  Settle();
  EXPECT_EQ(GetWorld().ActiveSceneName(), "UIScene") << "no race without stamina";
  EXPECT_TRUE(Arrived(T::Strength)) << "the stamina offers open instead";
  // Still zero: the refused start does not push the count below it.
  EXPECT_EQ(player.GetItemNum(PlayerData::ItemType::Strength), 0);
  ASSERT_NE(DialogBox::Instance(), nullptr);
  EXPECT_EQ(DialogBox::Instance()->TextInfo->Text(), LevelInfoControllor::kNoStaminaText);
}

// Both levels have the same three failures, yet only level 5 turns into a test drive. Level 11
// shows that failures alone are not enough and that the level number matters too.
TEST_F(MenuScene, ThreeFailuresOnAnEarlyLevelMakeTheStartATestDriveOfTheTopCharacter) {
  PlayerData& player = PlayerData::Instance();
  player.SetCurrentChallengeLevel(12);
  for (const int level : {5, 11}) {
    // The fail count is stored for the selected level, so the level has to be selected first.
    player.SetSelectedLevel(level);
    player.SetEachLevelFailCount(3);
  }
  Start();
  for (const auto& [level, testDrive] : {std::pair{5, true}, std::pair{11, false}}) {
    SCOPED_TRACE(level);
    LevelInfoControllor& detail = *LevelInfoControllor::Instance();  // each menu scene has its own
    // Puts the showcase on its first character, so an ordinary start selects model 101 and differs
    // visibly from the test drive's model.
    detail.showcase.SetModelIndex(0);
    detail.InitData(level);
    detail.StartOnClick();
    EXPECT_EQ(detail.isTestDrive, testDrive);
    EXPECT_EQ(player.GetSelectedModel(), testDrive ? LevelInfoControllor::kTestDriveModel : 101);
    ASSERT_TRUE(RunUntil([] { return Arrived(T::GamePlayerUI); }));
    RaceExit::ToMenu(T::MainInterface);
    ASSERT_TRUE(RunUntil([] { return Arrived(T::MainInterface); }));
  }
}

TEST_F(MenuScene, ATapOnAButtonPressesIt) {
  Start();
  // Finds a button by its path below the main screen and converts its centre from interface units
  // to screen pixels, since pointer events carry screen positions. The tap then passes through the
  // same hit test as a real one.
  const auto Tap = [&](const char* path) {
    const Node* button = Menu().GetBoxNode(T::MainInterface)->Find(path);
    const glm::vec2 at = Session().Interface().Space().InterfaceToScreen(glm::vec2(button->WorldPosition()));
    InputEventQueue& events = *game->Machine().Events();
    events.Push(InputEvent::Pointer(InputEventType::PointerDown, kMousePointer, at));
    events.Push(InputEvent::Pointer(InputEventType::PointerUp, kMousePointer, at));
    Settle();
  };
  Tap("SettingButton");
  EXPECT_TRUE(Arrived(T::Setting));
  // The settings dialog has to close first, because the next taps aim at buttons of the main
  // screen beneath it.
  Menu().GetBox(T::Setting)->Back();
  Settle();
  Tap("RightButton");
  EXPECT_EQ(MainInterfaceControllor::Instance()->showcase.modelIndex, 1);
  // The tap on the right arrow has moved the showcase to the second character, so the same button
  // that would lead on with an owned one opens the summon dialog.
  Tap("LevelGameButton");
  EXPECT_TRUE(Arrived(T::TalivenZhaohuan)) << "the second character is not owned: its summon dialog opens instead";
}

TEST_F(MenuScene, TheMainScreensKeyHintLiesClearOfItsButtons) {
  Start();
  Settle();
  MainInterfaceControllor& main = *MainInterfaceControllor::Instance();
  UIText& hint = *main.GetNode().Find("Hint")->GetComponent<UIText>();
  // Measures the text as drawn with the current font, which may be narrower than the label's own
  // box. The font comes from the running interface, so this needs Start.
  const glm::vec2 drawn = hint.Layout(*UI::Current()->GetFont()).size;
  const glm::vec2 at(hint.GetNode().WorldPosition());
  // Left-aligned and centred on its line, as the label lays it.
  const glm::vec2 textMin{at.x - hint.size.x * 0.5f, at.y - drawn.y * 0.5f};
  // The left edge comes from the label's box and the width from the drawn text. With a box 400
  // wide at x = 0 and text 300 wide, the text spans -200 to 100, not -150 to 150.
  const glm::vec2 textMax{textMin.x + drawn.x, at.y + drawn.y * 0.5f};
  for (const UIButton* button : main.BoxAllButtonList) {
    if (!button->GetNode().ActiveInHierarchy()) continue;
    const glm::vec2 centre(button->GetNode().WorldPosition());
    // The sprite size is multiplied by the world scale, so a scaled button is measured as large as
    // it appears.
    const glm::vec2 half = button->GetNode().GetComponent<UISprite>()->size * glm::vec2(button->GetNode().WorldScale()) * 0.5f;
    // Two rectangles are apart when one lies wholly to one side of the other on at least one axis.
    // Edges that just touch count as apart.
    const bool apart = textMax.x <= centre.x - half.x || textMin.x >= centre.x + half.x ||
                       textMax.y <= centre.y - half.y || textMin.y >= centre.y + half.y;
    EXPECT_TRUE(apart) << button->GetNode().Name();
  }
  // The interface's origin is the middle of the screen with y pointing up, so the bottom edge lies
  // at minus half the reference height.
  EXPECT_GE(textMin.y, -InterfaceSpace::kReferenceSize.y * 0.5f) << "on the screen";
}

TEST_F(MenuScene, TheUpgradeBadgeCountsTheStepsTheCoinsPayFor) {
  PlayerData& player = PlayerData::Instance();
  const int shown = player.GetSelectedModel();
  ModelData& models = ModelData::Instance();
  // Exactly the price of this step plus the next, so the badge must read 2; one coin less would
  // pay for only one step.
  player.SetItemNum(PlayerData::ItemType::Coin, models.GetUpgradeCost(shown) + models.GetUpgradeCost(shown + 1));
  Start();
  MainInterfaceControllor& main = *MainInterfaceControllor::Instance();
  ASSERT_EQ(main.showcase.StateId(), shown);
  EXPECT_EQ(main.UpgradeCountText->Text(), "2");
  EXPECT_TRUE(main.UpgradeCountText->GetNode().Parent()->ActiveSelf());
  EXPECT_EQ(main.upgradeCostText->Text(), "1,500") << "the price reads as the character screen and the counters do";
  // One coin short of the first step, the largest amount that pays for nothing. The badge is the
  // text's parent node, and it is hidden rather than showing a zero.
  player.SetItemNum(PlayerData::ItemType::Coin, models.GetUpgradeCost(shown) - 1);
  main.SetButtonData();
  EXPECT_FALSE(main.UpgradeCountText->GetNode().Parent()->ActiveSelf()) << "no step the coins pay for";
}

// Each daily feature's badge on the main screen shows what can be taken now, and goes once it
// is taken.
TEST_F(MenuScene, TheDailyBadgesCountWhatCanBeCollectedNow) {
  // Both managers are process-wide, so progress from an earlier test would change the counts
  // below.
  DailyMissionCheckManager::ResetInstance();
  AchievementCheckManager::ResetInstance();
  PlayerData& player = PlayerData::Instance();
  const std::int64_t now = Device::Now().unixSeconds;
  // Writes the last sign-in date with the clock set back 30 hours. More than a day guarantees an
  // earlier calendar date at whatever hour the test runs: from 12:00 it falls on yesterday, from
  // 05:00 on 23:00 two days before. This replaces the fixture's date of today.
  Device::SetFixedNow(now - 30 * 3600);
  player.SetLastSignInDate(TimeTool::DateTimeToText(Device::Now()));
  // Holds the clock at the moment read above, so the day cannot change halfway through the test.
  Device::SetFixedNow(now);
  Start();
  MainInterfaceControllor& main = *MainInterfaceControllor::Instance();
  DailyMissionCheckManager::Instance().Check(DailyMissionType::UseProp, 5);
  player.AddItemNum(PlayerData::ItemType::Coin, 1000);  // the first coin trophy
  player.SetItemNum(PlayerData::ItemType::Apple, 5);
  player.SetItemNum(PlayerData::ItemType::Pear, 5);
  const std::pair<const char*, UIText*> badges[] = {{"sign-in", main.SignInCountText},  {"missions", main.TaskCountText},
                                                    {"trophies", main.AchievementCountText}, {"convert", main.ConvertCountText},
                                                    {"wheel", main.TurnplateCountText}};
  // Refreshes the badges and joins the visible ones into one line, such as "sign-in 1 missions 1",
  // so a single comparison shows which badges are up and what they read. Hidden ones are left out,
  // and a missing text is reported by name.
  const auto shown = [&] {
    main.RefreshDailyBadges();
    std::string seen;
    for (const auto& [name, text] : badges) {
      if (!text) return std::string(name) + " has no badge";
      if (text->GetNode().Parent()->ActiveSelf()) seen += std::string(seen.empty() ? "" : " ") + name + " " + text->Text();
    }
    return seen;
  };
  EXPECT_EQ(shown(), "sign-in 1 missions 1 trophies 1 convert 2 wheel 1");

  // Takes one thing from each feature. Four badges must vanish, while the conversion badge drops
  // from 2 to 1 because only one of the two fruits is used up.
  EXPECT_EQ(SignInCalendar::Read().Collect(), 2);
  EXPECT_TRUE(DailyMissionCheckManager::Instance().Collect(0));
  EXPECT_TRUE(AchievementCheckManager::Instance().Collect(0));
  EXPECT_TRUE(ConvertCenter::Convert(1));
  EXPECT_TRUE(LuckyWheel::ConsumeSpin());
  EXPECT_EQ(shown(), "convert 1") << "the pears still make stamina; the next spin waits";
  // The profile lets go of its achievement checker before the manager is reset, so the profile
  // does not keep a link to an instance that is being replaced. The checks above are EXPECTs, so a
  // failed one still reaches this cleanup; an ASSERT in their place would skip it.
  player.achievementChecker = nullptr;
  AchievementCheckManager::ResetInstance();
  DailyMissionCheckManager::ResetInstance();
  Device::SetFixedNow(0);
}

TEST_F(MenuScene, ASwipeOfMoreThanThirtyUnitsTurnsTheShowcase) {
  Start();
  CharacterShowcase& showcase = MainInterfaceControllor::Instance()->showcase;
  Node& area = *Menu().GetBoxNode(T::MainInterface)->Find("ModelTouchArea");
  SwipeArea& swipe = *area.GetComponent<SwipeArea>();
  // Calls the swipe area's handlers directly with a start and an end position, so the distance is
  // exact and independent of the screen scale. The showcase keeps its position between calls, so
  // each expectation builds on the one before.
  const auto Swipe = [&](float dx) {
    swipe.onDown({0, 0});
    swipe.onUp({dx, 0});
    return showcase.modelIndex;
  };
  EXPECT_EQ(Swipe(30.0f), 0) << "exactly 30 does not turn";
  EXPECT_EQ(Swipe(31.0f), showcase.modelCount - 1) << "to the right turns left, from the first to the last";
  EXPECT_EQ(Swipe(-31.0f), 0);
  EXPECT_EQ(Swipe(-30.0f), 0);
}

TEST_F(MenuScene, ASceneChangeGoesThroughTheLoadingPageAndLeavesNothingOfTheOldScene) {
  Start();
  const auto allMade = [] { return !Menu().IsCreating(); };
  int oldListenerCalls = 0;
  PlayerData& player = PlayerData::Instance();
  // Adds a listener of its own to a profile event. The profile outlives the scene, so the listener
  // stays at zero calls only if leaving the menu clears the event.
  player.CoinChangeEvent.Add([&](const int&) { ++oldListenerCalls; });

  LevelInfoControllor::Instance()->InitData(1);
  LevelInfoControllor::Instance()->StartOnClick();
  std::vector<float> progress;
  ASSERT_TRUE(RunUntil([&] {
    // The condition is polled before each frame, so this records the progress frame by frame while
    // the page is loading.
    if (LoadingPage::Instance()->IsLoading()) progress.push_back(LoadingPage::Instance()->curProgress);
    return Arrived(T::GamePlayerUI);
  }));
  ASSERT_FALSE(progress.empty()) << "the page was up while the race loaded";
  // Sorted here means the bar does not run backwards; equal neighbours are allowed, as the bar may
  // stand still.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100.0f);
  EXPECT_EQ(GetWorld().ActiveSceneName(), "GameScene");
  ASSERT_TRUE(RunUntil([] { return GameData::Instance() && !GameData::Instance()->IsPause(); }))
      << "the page handed the race over: it counts down and starts";

  player.AddItemNum(PlayerData::ItemType::Coin, 5);
  EXPECT_EQ(oldListenerCalls, 0) << "the menu's listeners went with the menu";
  std::size_t buttons = 0;
  // The first return to the menu sets the expected number of buttons and the later ones must match
  // it. Buttons left over from a former scene would raise the total.
  for (int round = 0; round < 3; ++round) {
    RaceExit::ToMenu(T::MainInterface);
    // Waits until the screens are made as well as for the main screen, since buttons that have not
    // been created yet would make the count depend on timing.
    ASSERT_TRUE(RunUntil([&] { return Arrived(T::MainInterface) && allMade(); }));
    if (round == 0) buttons = RegisteredButtons();
    EXPECT_EQ(RegisteredButtons(), buttons) << "round " << round << ": the focus registry holds this scene's buttons only";
    // LoadScene takes no argument; the scene to load is named here first.
    GlobalConst::SceneName = SceneType::GameScene;
    LoadingPage::LoadScene();
    ASSERT_TRUE(RunUntil([] { return Arrived(T::GamePlayerUI); }));
  }
}

TEST_F(MenuScene, AnAdvertAtTheStartHoldsTheRaceBackUntilItCloses) {
  Start();
  Ads& ads = Ads::Current();
  // The advert is loaded and put on screen before the start button is used, so the race loads
  // while it is showing.
  const Ads::InterstitialId advert = ads.LoadInterstitial("level start", {});
  ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialLoaded(advert); }));
  ASSERT_TRUE(ads.ShowInterstitial(advert));
  LevelInfoControllor::Instance()->InitData(1);
  LevelInfoControllor::Instance()->StartOnClick();

  // The race counts as running once its data exists and the world's fixed steps are no longer held
  // back.
  const auto racing = [this] { return GameData::Instance() && !GetWorld().time.fixedStepsHeld; };
  bool racedUnderTheAdvert = false;
  ASSERT_TRUE(RunUntil([&] {
    // Gathers evidence on each poll and keeps it: one frame of racing under the advert is enough
    // to leave this true. The wait itself ends when the advert is gone.
    racedUnderTheAdvert = racedUnderTheAdvert || (ads.Showing() && racing());
    return !ads.Showing();
  }));
  EXPECT_FALSE(racedUnderTheAdvert) << "the countdown waits for the advert";
  EXPECT_EQ(GetWorld().ActiveSceneName(), "GameScene") << "the race loaded under it";
  EXPECT_TRUE(RunUntil(racing)) << "and starts once it is closed";
}

// The screen a race result asks for and the one that ends up current; they differ where one screen
// passes the player on to another.
struct Arrival {
  T requested;
  T current;
};

TEST_F(MenuScene, AfterARaceTheMenuReopensTheDialogTheResultsAskFor) {
  PlayerData& player = PlayerData::Instance();
  player.SetCurrentChallengeLevel(3);
  player.SetSelectedLevel(2);
  // Begins in the race, so the first return builds a menu scene from nothing, as the later rounds
  // do.
  Start(SceneType::GameScene);
  for (const Arrival arrival : {Arrival{T::LevelInfo, T::LevelInfo}, Arrival{T::LockTip, T::LockTip},
                                // The map goes on to the level to beat.
                                Arrival{T::LevelSelect, T::LevelInfo}, Arrival{T::MainInterface, T::MainInterface}}) {
    SCOPED_TRACE(std::string(EnumName(arrival.requested)));
    if (arrival.requested == T::LevelInfo) {
      // The selected level is 2, so finding 3 in the dialog shows that the level passed here
      // decides and not the profile's selection.
      RaceExit::ToLevelInfo(3);
    } else {
      RaceExit::ToMenu(arrival.requested);
    }
    ASSERT_TRUE(RunUntil([&] { return Arrived(arrival.current); }));
    // Checked again after more frames, so a screen that appears briefly and is then replaced does
    // not pass.
    Settle();
    EXPECT_TRUE(Arrived(arrival.current));
    if (arrival.current == T::LevelInfo) {
      EXPECT_EQ(LevelInfoControllor::Instance()->levelId, 3);
      EXPECT_EQ(Menu().GetBox(T::LevelInfo)->preBoxType, T::LevelSelect) << "closing it shows the map";
    }
    if (arrival.current == T::LockTip) {
      EXPECT_EQ(LockTipControllor::Instance()->tipText->Text(), LockTipControllor::Instance()->tipStr2);
    }
    // Goes back to a race, because the next round has to leave one.
    GlobalConst::SceneName = SceneType::GameScene;
    LoadingPage::LoadScene();
    ASSERT_TRUE(RunUntil([] { return Arrived(T::GamePlayerUI); }));
  }
}

// The walk of tests/scenes/menu-walk*.txt at the keyboard, with a gamepad and with the mouse:
// the scripts check the profile as they go; here, each race's kart is the one the character
// screens made.
class MenuWalk : public MenuFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // Restores the clock in the destructor rather than at the end of the test, so it also happens
  // when an ASSERT ends the test early.
  ~MenuWalk() override { Device::SetFixedNow(0); }
};

TEST_P(MenuWalk, ANewPlayerRacesUpgradesAndSeesTheStaminaComeBack) {
  std::string error;
  // The parameter is the suffix of the script's file name: an empty one reads menu-walk.txt and
  // "-pad" reads menu-walk-pad.txt.
  const auto text = Files::ReadFile(test::SourceDir() / (std::string("tests/scenes/menu-walk") + GetParam() + ".txt"));
  ASSERT_TRUE(text);
  GameSessionOptions options;
  options.autoplay = true;
  options.script = KeyScript::Parse(*text, error);
  ASSERT_TRUE(options.script) << error;
  // Serves as the "still running" mark: the wait below ends when the callback replaces it, with an
  // empty text for success or the reason for a failure.
  std::string failure = "the script did not end";
  options.onScriptDone = [&](const std::string& why) { failure = why; };
  PlayerData& player = PlayerData::Instance();
  // Undoes the fixture's sign-in, so the walk begins as a new player would.
  player.SetSignInTimes(0);
  player.SetLastSignInDate("");
  Start(SceneType::UIScene, std::move(options));
  struct Kart {
    int id;
    float topSpeed, acceleration, robotSeconds;
  };
  std::vector<Kart> karts;
  // Looks at the race at the end of a frame and notes a kart when its id differs from the last one
  // noted. A race of many frames gives one entry, and two races in a row with the same kart would
  // also give one. The lambda refers to locals of this test, so no frame may run after the test
  // body ends.
  Session().Loop().AddHook(LoopPhase::FrameEnd, [&] {
    const CarManager* cars = CarManager::Instance();
    const GameData* data = GameData::Instance();
    if (!cars || !cars->playerCarMove || !data || !Arrived(T::GamePlayerUI)) return;
    if (karts.empty() || karts.back().id != cars->playerCarID)
      karts.push_back({cars->playerCarID, cars->playerCarMove->maxSpeed, cars->playerCarMove->acceleration, data->ShapeTime});
  });
  // The walk covers menus and two races, so it gets its own limit of 60 * 60 * 20 = 72000 frames.
  ASSERT_TRUE(RunUntil([&] { return failure != "the script did not end"; }, 60 * 60 * 20));
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(Arrived(T::MainInterface));
  EXPECT_NE(Session().RaceSummary().find("\"finished\":true"), std::string::npos) << Session().RaceSummary();
  ModelData& models = ModelData::Instance();
  ASSERT_EQ(karts.size(), 2u) << "two races";
  for (const Kart& kart : karts) {
    SCOPED_TRACE(kart.id);
    // Compared for exact equality: the values must arrive in the race as the model table gives
    // them.
    EXPECT_EQ(kart.topSpeed, models.GetRunSpeed(kart.id));
    EXPECT_EQ(kart.acceleration, models.GetAcceleration(kart.id));
    EXPECT_EQ(kart.robotSeconds, models.GetShapeTime(kart.id));
  }
  EXPECT_EQ(karts[0].id, 101);
  EXPECT_EQ(karts[1].id, 102) << "the next race drives the upgraded kart";
  EXPECT_GT(karts[1].topSpeed, karts[0].topSpeed);
}

// Test names may not be empty or contain a dash, so "-pad" becomes "pad" and the empty suffix
// becomes "keyboard".
INSTANTIATE_TEST_SUITE_P(KeyboardGamepadAndMouse, MenuWalk, ::testing::Values("", "-pad", "-mouse"),
                         [](const auto& info) { return std::string(*info.param ? info.param + 1 : "keyboard"); });

// The settings dialog at the keyboard: the tabs turn the pages, every page's buttons are in
// the focus's reach, a binding is chosen by a key press, and each choice is kept at once.
TEST_F(MenuScene, TheSettingsPagesAreUsedAtTheKeyboard) {
  Start();
  Menu().ShowModule(T::Setting);
  Settle();
  auto& dialog = *MenuModule<SettingControllor>(T::Setting);
  // After this key the focus is on the accessibility tab, so one step left reaches the controls
  // tab. Moving there does not turn the page; Enter does.
  Press(Key::Down, false);  // the focus comes up
  EXPECT_EQ(Focused(), "AccessTab");
  Press(Key::Left, false);
  EXPECT_EQ(Focused(), "ControlsTab");
  Press(Key::Enter, false);
  EXPECT_EQ(dialog.ShownPage(), SettingControllor::Page::Controls);
  EXPECT_EQ(Focused(), "ControlsTab") << "the focus stays on the tab it turned";
  Press(Key::Down, false);
  EXPECT_NE(Focused(), "ControlsTab") << "the page's buttons are in reach";
}

// Each setting takes effect the moment it is chosen and is kept in the preferences; a window
// size the command line chose for this run is not kept because another setting changed.
TEST_F(MenuScene, EverySettingAppliesAtOnceAndIsKept) {
  Start();
  Backend& machine = game->Machine();
  // Set on the backend directly, not through the settings, so the stored width stays 1280 while
  // the window is 800 wide.
  machine.SetWindowSize({800, 600});  // as --size 800x600 would
  Menu().ShowModule(T::Setting);
  Settle();
  auto& dialog = *MenuModule<SettingControllor>(T::Setting);
  dialog.ShowPage(SettingControllor::Page::Display);
  Settle();
  DisplaySettingsPage& display = *dialog.displayPage;
  display.vsync.next->Click();
  EXPECT_FALSE(machine.Vsync());
  // The fallback is 1, the opposite of the expected value, so a preference that was not written
  // would fail the check. The reads below use 0 in the same way.
  EXPECT_EQ(Prefs::GetInt(DisplaySettings::kVsyncKey, 1), 0);
  EXPECT_EQ(Prefs::GetInt(DisplaySettings::kWidthKey, 0), 1280) << "the command line's size is not kept";
  display.frameCap.next->Click();
  EXPECT_EQ(machine.FrameCap(), 30);
  EXPECT_EQ(display.frameCap.value->Text(), "30 a second");
  display.window.next->Click();
  EXPECT_TRUE(machine.IsFullscreen());
  EXPECT_EQ(Prefs::GetInt(DisplaySettings::kFullscreenKey, 0), 1);
  // The display's modes, largest first, and the window's own size among them.
  display.resolution.next->Click();
  EXPECT_EQ(machine.WindowSize(), glm::ivec2(1920, 1080));
  EXPECT_EQ(Prefs::GetInt(DisplaySettings::kWidthKey, 0), 1920);
  display.resolution.previous->Click();
  EXPECT_EQ(display.resolution.value->Text(), "1024 x 768") << "round from the largest to the smallest";
  display.interfaceScale.previous->Click();
  EXPECT_FLOAT_EQ(InterfaceSpace::PlayerScale(), 0.9f);
  // Stored as a whole percentage: a scale of 0.9 is kept as 90.
  EXPECT_EQ(Prefs::GetInt(DisplaySettings::kInterfaceScaleKey, 0), 90);
  // The scale is static and would carry over to later tests, so it goes back to 1.
  InterfaceSpace::SetPlayerScale(1.0f);

  dialog.ShowPage(SettingControllor::Page::Controls);
  Settle();
  ControlsSettingsPage& controls = *dialog.controlsPage;
  InputEventQueue& events = *game->Machine().Events();
  const auto pad = [&](GamepadButton button) {
    events.Push(InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonDown, 0, button));
    Session().Run(1);
    events.Push(InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonUp, 0, button));
    Session().Run(1);
  };
  // Index 1 is the action's second binding, stored under a key ending in 2. The left shoulder
  // button belonged to the flying bomb, so it goes to Fire prop, and the flying bomb receives Fire
  // prop's former button, West, which the message calls Pad X.
  controls.Choose(Action::FireProp, 1);
  pad(GamepadButton::LeftShoulder);
  // Held by reference, so the checks further down read the bindings as they are after each change.
  const InputBindings& bindings = Input::Current()->Bindings();
  EXPECT_EQ(bindings.Of(Action::FireProp)[1], Binding::OfButton(GamepadButton::LeftShoulder));
  EXPECT_EQ(bindings.Of(Action::FlyBomb)[1], Binding::OfButton(GamepadButton::West)) << "swapped, not duplicated";
  EXPECT_EQ(controls.message->Text(), "Fire prop: Pad LB (Flying bomb takes Pad X)");
  EXPECT_EQ(Prefs::GetString("Settings.Bind.FireProp.2"), "pad:LeftShoulder");
  // Escape while a binding waits gives up waiting and leaves the dialog open.
  controls.Choose(Action::Left, 0);
  Press(Key::Escape, false);
  EXPECT_FALSE(controls.Waiting());
  EXPECT_EQ(controls.message->Text(), "Nothing changed");
  EXPECT_EQ(bindings.Of(Action::Left)[0], Binding::OfKey(Key::Left));
  EXPECT_TRUE(Arrived(T::Setting));
  controls.deadZone.next->Click();
  EXPECT_FLOAT_EQ(bindings.DeadZone(), 0.55f);
  // The reset must restore both the live bindings and the stored ones, so the preference is read
  // again as well.
  controls.resetButton->Click();
  EXPECT_EQ(bindings, InputBindings::Defaults());
  EXPECT_EQ(Prefs::GetString("Settings.Bind.FireProp.2"), "pad:X");

  dialog.ShowPage(SettingControllor::Page::Accessibility);
  Settle();
  dialog.accessibilityPage->palette.next->Click();
  dialog.accessibilityPage->shapes.next->Click();
  EXPECT_EQ(AccessibilitySettings::Current(), (AccessibilitySettings{.safePalette = true, .shapes = true}));
  // Load reads what was stored and Current what is in use; equality shows the choice reached both.
  EXPECT_EQ(AccessibilitySettings::Load(), AccessibilitySettings::Current()) << "kept";
  // The current accessibility settings are static, so the defaults are put back for later tests.
  AccessibilitySettings::SetCurrent({});
}

TEST(MenuKeyScript, BadLinesAreRefusedWithTheirNumber) {
  std::string error;
  // A script with the accepted commands, plus a comment and an empty line. It needs no game, since
  // parsing alone is tested.
  EXPECT_TRUE(KeyScript::Parse("# a walk\n\npress Enter\nwait 0.5\nuntil LevelInfo\npad a\nbound Left key:Left\nclick Item02/LevelButton\n"
                               "clock -2h\naway +1d\nmark\nexpect Item.Coin changed -1500\nexpect LastSignInDate != \"\"\n"
                               "expect Achievement.State[0] >= 1\nrace 12.5\nshot main.png\n",
                               error))
      << error;
  for (const char* bad : {"press jump", "wait soon", "wait -1", "until Nowhere", "fly away", "press", "pad jump",
                          "click", "clock 300", "clock +3w", "away -1h", "mark now", "expect Item.Coin", "expect Item.Coin ~ 3",
                          "expect GameMode < Level", "race soon", "race -1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(KeyScript::Parse(std::string("press enter\n") + bad + "\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
