#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/TimeTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "outcome/display/GamePlayerUIControllor.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/UIBoxCollider.h"
#include "platform/UISprite.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/rules/CarManager.h"
#include "race/session/GameController.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"
#include "scenes/KeyScript.h"
#include "services/analytics/RaceAnalytics.h"
#include "services/bridge/PlatformSetting.h"
#include "support/TestSupport.h"
#include "ui/guide/FingerGuideEffect.h"
#include "ui/guide/GuideSteps.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;
using T = UIGuideType;

namespace {

// Every step the player is shown, in order, as the overlay reports it when it opens: a step
// the bot presses in the fixed step that follows is seen too.
class ShownSteps : public RaceAnalytics {
 public:
  std::vector<int> steps;
  void SendEvent(std::string_view eventType, EventParams eventParams) override {
    if (eventType != "Guide" || eventParams.size() < 2 || *eventParams.begin() != "UIGuide") return;
    const std::string_view value = eventParams.begin()[1];
    if (const auto step = ParseEnum<UIGuideType>(value.substr(0, value.find(' '))))
      steps.push_back(static_cast<int>(*step));
  }
};

// The game on the headless backends with a new player's profile; keys go through the queue a
// window fills.
class Tutorial : public test::ProfileFixture {
 protected:
  Tutorial() {
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
    GlobalConst::IsSignIn = false;
    GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
    previousAnalytics = RaceAnalytics::SetCurrent(&events);
  }
  ~Tutorial() override {
    game.reset();
    RaceAnalytics::SetCurrent(previousAnalytics);
    AudioManger::ResetInstance();
  }

  void Start(SceneType scene, GameSessionOptions options = {}) {
    game = std::make_unique<HeadlessGame>(std::move(options));
    // What the player is shown and what the profile records, frame by frame.
    game->Session().Loop().AddHook(LoopPhase::FrameEnd, [this] { Watch(); });
    game->Session().LoadFirstScene(scene);
  }
  bool RunUntil(const std::function<bool()>& done, int limit = 60 * 120) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      game->Session().Run(1);
    }
    return done();
  }
  void Press(Key key) {
    for (const bool down : {true, false}) {
      game->Machine().Events()->Push(InputEvent::KeyEvent(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
      game->Session().Run(1);
    }
  }
  void Tap(const UIButton& button) {
    const glm::vec2 at = UI::Current()->Space().InterfaceToScreen(glm::vec2(button.GetNode().WorldPosition()));
    game->Machine().Events()->Push(InputEvent::Pointer(InputEventType::PointerDown, kMousePointer, at));
    game->Machine().Events()->Push(InputEvent::Pointer(InputEventType::PointerUp, kMousePointer, at));
    game->Session().Run(1);
  }
  static World& GetWorldOf(const UIGuideControllor& guide) { return guide.GetWorld(); }
  static UIGuideControllor* Guide() { return UIGuideControllor::Instance(); }
  static bool Showing(T step) {
    const UIGuideControllor* guide = Guide();
    const LoadingPage* page = LoadingPage::Instance();
    return guide && guide->IsShowing() && guide->ShownStep() == step && page && !page->IsLoading();
  }
  static bool Current(UISceneModuleType type) {
    const UIModuleManager* manager = CurrentUIManager();
    const LoadingPage* page = LoadingPage::Instance();
    return manager && manager->curBoxType == type && page && !page->IsLoading();
  }

  // What a shown step draws, as the player sees it: the key hint and the bubble whole on the
  // screen, the hint clear of the hand, the bubble clear of the copy, the tip inside its
  // bubble and the copy on its button.
  void CheckPlacement() {
    const UIGuideControllor* guide = Guide();
    if (!guide || !guide->IsShowing() || !guide->KeyHint || !guide->KeyHint->GetNode().ActiveSelf()) return;
    const T step = guide->ShownStep();
    const auto fault = [&](const char* what) { faults.insert(std::string(EnumName(step)) + ": " + what); };
    using Reach = UIGuideControllor::Reach;
    const glm::vec3 origin = guide->GetNode().WorldPosition();
    const auto area = [&](const Node& node, glm::vec2 size) {
      const glm::vec2 at(node.WorldPosition() - origin);
      const glm::vec2 half = size * glm::vec2(node.WorldScale()) * 0.5f;
      return Reach{at - half, at + half};
    };
    const glm::vec2 screen = InterfaceSpace::kReferenceSize * 0.5f;
    const auto onScreen = [&](const Reach& r) {
      return r.min.x >= -screen.x && r.max.x <= screen.x && r.min.y >= -screen.y && r.max.y <= screen.y;
    };
    const Reach hint = guide->KeyHintArea();
    if (!onScreen(hint)) fault("the key hint runs off the screen");
    if (hint.Overlaps(guide->HandReach())) fault("the hand covers the key hint");
    const UIButton* copy = guide->CopyOf(step);
    const Node* real = GuideSteps::Target(step);
    if (!copy || !real) return;
    if (glm::distance(copy->GetNode().WorldPosition(), real->WorldPosition()) > 0.5f) fault("the copy is off its button");
    // Where the screen still grows in, the bubble waits over it for the button to settle.
    const glm::vec4 placed(real->WorldPosition(), real->WorldScale().x);
    const bool settled = placed == lastPlaced;
    lastPlaced = placed;
    if (!settled) return;
    if (!guide->BubbleTran || !guide->BubbleTran->ActiveSelf()) return;
    const Reach bubble = guide->BubbleArea();
    if (!onScreen(bubble)) fault("the bubble runs off the screen");
    if (bubble.Overlaps(hint)) fault("the bubble covers the key hint");
    if (bubble.Overlaps(guide->HandReach())) fault("the hand covers the bubble");
    if (bubble.Overlaps(area(copy->GetNode(), copy->GetNode().GetComponent<UIBoxCollider>()->size)))
      fault("the bubble covers the copy");
    if (guide->TipText->Layout(*UI::Current()->GetFont()).size.y > guide->TipText->size.y)
      fault("the tip runs out of its bubble");
  }

  // The profile's record, step by step as it changes.
  void Watch() {
    CheckPlacement();
    if (!PlayerData::HasInstance()) return;
    PlayerData& player = PlayerData::Instance();
    for (const auto& [step, name] : EnumNames<UIGuideType>::members) {
      const bool pending = player.GetUIGuideState(step);
      bool& was = pendingBefore[static_cast<std::size_t>(step)];
      if (was && !pending) recorded.push_back(static_cast<int>(step));
      if (!was && pending) recorded.push_back(-static_cast<int>(step));  // never: a step comes back
      was = pending;
    }
  }

  ShownSteps events;
  RaceAnalytics* previousAnalytics = nullptr;
  std::vector<int>& shown = events.steps;
  std::unique_ptr<HeadlessGame> game;
  std::vector<int> recorded;
  std::set<std::string> faults;
  glm::vec4 lastPlaced{0.0f};
  std::array<bool, UIGuideControllor::kSteps> pendingBefore{
      false, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
};

std::vector<int> Without(std::vector<int> steps, std::initializer_list<int> left) {
  std::erase_if(steps, [&](int step) { return std::find(left.begin(), left.end(), step) != left.end(); });
  return steps;
}

TEST_F(Tutorial, ANewPlayerAtTheKeyboardIsWalkedThroughEveryStepAndEachIsRecordedOnceInOrder) {
  std::string error;
  const auto text = Files::ReadFile(test::SourceDir() / "tests/scenes/tutorial-walk.txt");
  ASSERT_TRUE(text);
  GameSessionOptions options;
  options.autoplay = true;
  options.script = KeyScript::Parse(*text, error);
  ASSERT_TRUE(options.script) << error;
  std::string failure = "the script did not end";
  options.onScriptDone = [&](const std::string& why) { failure = why; };
  const test::LogCapture log;
  Start(SceneType::UIScene, std::move(options));
  ASSERT_TRUE(RunUntil([&] { return failure != "the script did not end"; }, 60 * 60 * 30));
  EXPECT_EQ(failure, "");
  PlayerData& player = PlayerData::Instance();
  // The fly bomb's and the speed-up's lessons come only to a player who owns one; the prop's
  // only to one holding a prop at its mark: the bot decides those.
  EXPECT_EQ(Without(shown, {10, 11, 12}), (std::vector<int>{3, 1, 8, 9, 6, 1, 7, 2, 4, 3, 7, 14, 3, 1}));
  EXPECT_EQ(recorded, (std::vector<int>{6, 4, 7, 1, 14}));
  EXPECT_EQ(faults, std::set<std::string>{}) << "what each step drew, frame by frame";
  EXPECT_TRUE(player.GetIsUIGuideEnd());
  EXPECT_EQ(player.GetCurrentChallengeLevel(), 4);
  // The last step ends on something the player can do: level 4's race, with their own kart.
  EXPECT_EQ(player.GetSelectedLevel(), 4);
  EXPECT_EQ(player.GetSelectedModel() / 100, 1);
  EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
  for (const T pending : {T::MainInterfaceUpgradeGuide, T::MainInterfaceStartGameGuide, T::GameRebornGuide})
    EXPECT_TRUE(player.GetUIGuideState(pending)) << EnumName(pending) << " is never recorded by this walk";

  // The adverts the screens ask for count only once the tutorial is over: the first is level
  // 4's start.
  const auto& lines = log.Lines();
  const auto over = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
    return line.second.find("UIGuide: the tutorial is over") != std::string::npos;
  });
  const auto asked = [](const auto& line) { return line.second.find("SHOW FULL ADS CALLER") != std::string::npos; };
  EXPECT_TRUE(log.Contains("Ads stay off until the tutorial has ended"));
  EXPECT_EQ(std::count_if(lines.begin(), over, asked), 0);
  EXPECT_EQ(std::count_if(over, lines.end(), asked), 1);

  // The next run on this profile: the main screen, the map and level 4's detail show no step.
  game.reset();
  const std::size_t stepsShown = shown.size();
  GlobalConst::FirstIn = true;
  GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
  Start(SceneType::UIScene);
  ASSERT_TRUE(RunUntil([] { return Current(UISceneModuleType::MainInterface); }));
  game->Session().Run(60);
  Press(Key::Down);
  Press(Key::Enter);
  ASSERT_TRUE(RunUntil([] { return Current(UISceneModuleType::LevelSelect); }, 60 * 5));
  game->Session().Run(30);
  Press(Key::Down);
  Press(Key::Enter);
  ASSERT_TRUE(RunUntil([] { return Current(UISceneModuleType::LevelInfo); }, 60 * 5));
  game->Session().Run(60);
  EXPECT_EQ(shown.size(), stepsShown) << "a profile past the tutorial never sees a step again";
}

// A profile left half-way through the tutorial opens on the step it stopped before.
TEST_F(Tutorial, APlayerWhoQuitHalfWayResumesAtTheFirstPendingStep) {
  struct Halfway {
    const char* where;
    int level;
    std::vector<T> done;
    T resumesAt;
    T thenAt;  // after pressing it; the same step where the test stops there
  };
  const Halfway cases[] = {
      {"before the first race", 1, {}, T::MainInterfaceStartGameGuide, T::LevelInfoGuide},
      {"after the first race", 2, {T::GameEndingScoreNextGuide}, T::MainInterfaceStartGameGuide, T::LevelInfoGuide},
      {"before the upgrade", 3, {T::GameEndingScoreNextGuide}, T::MainInterfaceUpgradeGuide, T::CharaterDetailGuide},
      {"after the upgrade", 3, {T::GameEndingScoreNextGuide, T::CharaterDetailGuide}, T::MainInterfaceStartGameGuide,
       T::MainInterfaceStartGameGuide},
      {"before the last lesson", 4, {T::GameEndingScoreNextGuide, T::CharaterDetailGuide, T::GameEndingScoreCloseGuide},
       T::LeftRoleGuide, T::MainInterfaceStartGameGuide},
  };
  for (const Halfway& at : cases) {
    SCOPED_TRACE(at.where);
    game.reset();
    PlayerData& player = Restart();
    player.SetCurrentChallengeLevel(at.level);
    if (at.level > 1) player.SetNewPlayerToFalse();
    for (const T step : at.done) player.SetUIGuideToFalse(step);
    // Today's sign-in is behind the player, as the steps of levels 3 and 4 wait for it.
    player.SetSignInTimes(1);
    player.SetLastSignInDate(TimeTool::DateTimeToText(Device::Now()));
    GlobalConst::FirstIn = true;
    Start(SceneType::UIScene);
    ASSERT_TRUE(RunUntil([&] { return Showing(at.resumesAt); }));
    if (at.thenAt == at.resumesAt && at.level == 3) continue;
    game->Session().Run(10);
    Press(Key::Enter);
    EXPECT_TRUE(RunUntil([&] { return Showing(at.thenAt); }, 60 * 5));
  }
}

// A player back after the first race meets the day's sign-in calendar first: no step sits on
// it to take its Enter, and the hand points at Race once it has closed.
TEST_F(Tutorial, TheDaysSignInComesBeforeThePointerAtRace) {
  PlayerData& player = PlayerData::Instance();
  player.SetCurrentChallengeLevel(2);
  player.SetNewPlayerToFalse();
  player.SetUIGuideToFalse(T::GameEndingScoreNextGuide);
  Start(SceneType::UIScene);
  ASSERT_TRUE(RunUntil([] { return Current(UISceneModuleType::SignIn); }));
  game->Session().Run(30);
  EXPECT_FALSE(Guide()->IsShowing()) << "the calendar has the screen";
  Press(Key::Enter);
  Press(Key::Enter);
  ASSERT_TRUE(RunUntil([] { return Current(UISceneModuleType::SignInReward); }, 60 * 5)) << "Enter was the calendar's";
  game->Session().Run(30);
  Press(Key::Enter);
  Press(Key::Enter);
  EXPECT_TRUE(RunUntil([] { return Showing(T::MainInterfaceStartGameGuide); }, 60 * 5));
  EXPECT_EQ(player.GetSignInTimes(), 1);
}

// Which of the race display's buttons a player is shown: steering left and right, the prop's
// and the pause button.
std::vector<bool> ShownButtons() {
  const GamePlayerUIControllor& display = *GamePlayerUIControllor::Instance();
  std::vector<bool> shown;
  for (const UIButton* button : {display.leftBtn, display.rightBtn, display.pickPropBtn, display.pauseBtn})
    shown.push_back(button->GetNode().ActiveSelf());
  return shown;
}

// The race's lessons: the new player's car reaches a mark, the race stops and waits for the
// one button shown; every other key, pad button and tap is refused meanwhile. The first race
// starts with the road alone, and each lesson brings its button in.
TEST_F(Tutorial, TheFirstRaceWaitsAtItsMarksForTheShownButtonAndNothingElse) {
  PlayerData& player = PlayerData::Instance();
  player.SetGameMode("Level");
  player.SetSelectedLevel(1);
  Device::SeedAll(4);
  Start(SceneType::GameScene);
  ASSERT_TRUE(RunUntil([] { return GameData::Instance() && !GameData::Instance()->IsPause(); }));
  EXPECT_EQ(ShownButtons(), (std::vector<bool>{false, false, false, false}));
  game->Machine().Events()->Push(InputEvent::KeyEvent(InputEventType::KeyDown, Key::Right));
  game->Session().Run(10);
  EXPECT_FALSE(PlayerCarControl::Instance()->isRight) << "no button, no steering";
  ASSERT_TRUE(RunUntil([] { return Showing(T::GamePlayerUILeftGuide); }));
  game->Machine().Events()->Push(InputEvent::KeyEvent(InputEventType::KeyUp, Key::Right));
  const GameData& data = *GameData::Instance();
  const CarManager& cars = *CarManager::Instance();
  const long long steps = cars.raceSteps;
  EXPECT_TRUE(data.IsPause());
  const UIButton* pause = GamePlayerUIControllor::Instance()->pauseBtn;
  for (const Key key : {Key::Space, Key::Num1, Key::Num2, Key::Num3, Key::P, Key::Escape, Key::Right, Key::Up})
    Press(key);
  for (const GamepadButton button : {GamepadButton::West, GamepadButton::North, GamepadButton::Start, GamepadButton::Back})
    for (const bool down : {true, false}) {
      game->Machine().Events()->Push(InputEvent::GamepadButtonEvent(
          down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp, 0, button));
      game->Session().Run(1);
    }
  Tap(*pause);
  game->Session().Run(60);
  EXPECT_TRUE(Showing(T::GamePlayerUILeftGuide)) << "only the copy closes the step";
  EXPECT_EQ(cars.raceSteps, steps) << "the race waits";
  EXPECT_FALSE(CurrentUIManager()->GetBoxNode(UISceneModuleType::GamePause)->ActiveSelf());
  EXPECT_FALSE(PlayerCarControl::Instance()->isLeft || PlayerCarControl::Instance()->isRight);

  // The copy's own key: the race goes on with the car steering left for half a second.
  Press(Key::Left);
  game->Session().Run(2);  // a press of the race acts in its next fixed step
  EXPECT_FALSE(Guide()->IsShowing());
  EXPECT_FALSE(data.IsPause());
  EXPECT_TRUE(PlayerCarControl::Instance()->isLeft);
  game->Session().Run(40);
  EXPECT_FALSE(PlayerCarControl::Instance()->isLeft) << "the lesson lets go of the button";
  EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, false, false, false}));

  // The next mark; a tap on the copy presses it as the key would.
  ASSERT_TRUE(RunUntil([] { return Showing(T::GamePlayerUIRightGuide); }));
  Tap(*Guide()->CopyOf(T::GamePlayerUIRightGuide));
  game->Session().Run(2);
  EXPECT_FALSE(Guide()->IsShowing());
  EXPECT_TRUE(PlayerCarControl::Instance()->isRight);
  EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, true, false, false}));

  // The prop's lesson, at its mark or once a prop is held too long, brings in the prop's and
  // the pause button.
  ASSERT_TRUE(RunUntil([] { return Showing(T::GamePlayerUIUseCurPropGuide); }));
  Press(Key::Space);
  game->Session().Run(2);
  EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(faults, std::set<std::string>{}) << "what each lesson drew, frame by frame";
}

// A player past the tutorial, back on the first level, has every button from the start.
TEST_F(Tutorial, AFirstLevelRaceOfAPlayerPastTheTutorialShowsEveryButton) {
  PlayerData& player = PlayerData::Instance();
  GuideSteps::SkipTutorial(player);
  player.SetGameMode("Level");
  player.SetSelectedLevel(1);
  Start(SceneType::GameScene);
  ASSERT_TRUE(RunUntil([] { return GameData::Instance() && !GameData::Instance()->IsPause(); }));
  EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, true, true, true}));
}

// Level 2's marks teach the fly bomb and the speed-up, each only to a player who owns one;
// the mark is used up either way, and a veteran's race never stops at them.
TEST_F(Tutorial, TheSkillLessonsComeToAPlayerWhoOwnsTheSkill) {
  struct Owner {
    int level;
    int flyBombs, speedUps;
    std::vector<int> lessons;
  };
  for (const Owner& owner : {Owner{2, 0, 2, {12}}, Owner{2, 2, 0, {11}}, Owner{3, 2, 2, {}}}) {
    SCOPED_TRACE(owner.level * 100 + owner.flyBombs * 10 + owner.speedUps);
    game.reset();
    shown.clear();
    PlayerData& player = Restart();
    player.SetCurrentChallengeLevel(owner.level);
    player.SetGameMode("Level");
    player.SetSelectedLevel(2);
    player.SetItemNum(PlayerData::ItemType::FlyBomb, owner.flyBombs);
    player.SetItemNum(PlayerData::ItemType::SpeedUp, owner.speedUps);
    GlobalConst::FirstIn = true;
    Device::SeedAll(4);
    Start(SceneType::GameScene);
    // Past both marks of the opening stretch, the player pressing each lesson once it is drawn.
    ASSERT_TRUE(RunUntil([this] {
      if (const UIGuideControllor* guide = Guide(); guide && guide->IsShowing() && guide->KeyHint->GetNode().ActiveSelf()) {
        game->Session().Run(5);
        Press(Key::Enter);
      }
      const CarManager* cars = CarManager::Instance();
      return cars && cars->playerCarMove && cars->playerCarMove->moveLen > 200.0f;
    }));
    EXPECT_EQ(Without(shown, {10}), owner.lessons);
  }
  EXPECT_EQ(faults, std::set<std::string>{}) << "what each lesson drew, frame by frame";
}

TEST_F(Tutorial, TheHandStrokesFromBesideTheButtonAndBackWithoutEnd) {
  Start(SceneType::UIScene);
  ASSERT_TRUE(RunUntil([] { return Showing(T::MainInterfaceStartGameGuide); }));
  UIGuideControllor& guide = *Guide();
  Node& button = GetWorldOf(guide).CreateNode("Button", &guide.GetNode());
  button.localPosition = {100, 0, 0};
  guide.ShowHandAnim(DirectionType::LeftDown, button);
  const Node& hand = *guide.HandGO;
  const auto at = [&] { return glm::vec2(hand.WorldPosition() - guide.GetNode().WorldPosition()); };
  EXPECT_NEAR(at().x, 50.0f, 0.01f);
  EXPECT_NEAR(at().y, -10.0f, 0.01f);
  EXPECT_TRUE(guide.handSprite->flipHorizontal) << "a hand on the left is mirrored";
  game->Session().Run(30);
  EXPECT_NEAR(at().x, -20.0f, 1.5f);
  EXPECT_NEAR(at().y, -40.0f, 1.5f);
  game->Session().Run(30);
  EXPECT_NEAR(at().x, 50.0f, 1.5f);
  game->Session().Run(30);
  EXPECT_NEAR(at().x, -20.0f, 1.5f) << "and on";
}

TEST_F(Tutorial, AFingerHintPlaysWhereTheDistributionAllowsOrWhereItIgnoresThat) {
  Start(SceneType::UIScene);
  ASSERT_TRUE(RunUntil([] { return Showing(T::MainInterfaceStartGameGuide); }));
  World& world = GetWorldOf(*Guide());
  PlatformSetting::Instance().playFingerGuide = false;
  Node& host = world.CreateNode("Host");
  host.layer = 11;
  auto& plain = host.AddComponent<FingerGuideEffect>();
  EXPECT_FALSE(plain.IsPlaying()) << "hints switched off";
  Node& other = world.CreateNode("Other");
  other.layer = 11;
  other.SetActive(false);
  auto& forced = other.AddComponent<FingerGuideEffect>();
  forced.IgnoreVisibleConfig = true;
  other.SetActive(true);
  EXPECT_TRUE(forced.IsPlaying());
  const Node* finger = world.Get(forced.Finger);
  ASSERT_TRUE(finger);
  EXPECT_EQ(finger->GetComponent<UISprite>()->depth, 39) << "sorted for the first dialog tier";
  EXPECT_EQ(glm::vec3(finger->localPosition), forced.StartPos);
  other.SetActive(false);
  EXPECT_FALSE(forced.IsPlaying());
}

// The revive's step comes each time the offer opens until its copy is pressed once; the press
// revives, free, as the offer's own button would.
TEST_F(Tutorial, TheReviveOfferShowsItsStepUntilItsCopyIsPressedOnce) {
  PlayerData& player = PlayerData::Instance();
  player.SetGameMode("Level");
  player.SetSelectedLevel(2);
  player.SetCurrentChallengeLevel(3);  // past the race's lessons
  player.SetNewPlayerToFalse();
  Start(SceneType::GameScene);
  const auto running = [] {
    const GameData* data = GameData::Instance();
    return CarManager::Instance() && data && !data->IsPause() && GamePlayerUIControllor::Instance();
  };
  const auto offered = [] {
    const Node* offer = CurrentUIManager() ? CurrentUIManager()->GetBoxNode(UISceneModuleType::GameReborn) : nullptr;
    return offer && offer->ActiveSelf();
  };
  ASSERT_TRUE(RunUntil(running));
  GameController::Instance()->Dead();
  ASSERT_TRUE(RunUntil([] { return Showing(T::GameRebornGuide); }));
  EXPECT_TRUE(player.GetUIGuideState(T::GameRebornGuide));
  Press(Key::Enter);
  ASSERT_TRUE(RunUntil(running, 60 * 10)) << "the copy revives";
  EXPECT_FALSE(player.GetUIGuideState(T::GameRebornGuide));
  GameController::Instance()->Dead();
  ASSERT_TRUE(RunUntil(offered));
  game->Session().Run(30);
  EXPECT_FALSE(Guide()->IsShowing()) << "once pressed, the step is done";
}

}  // namespace
