#include <functional>
#include <memory>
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
#include "props/effects/PropControl.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"
#include "scenes/KeyScript.h"
#include "support/TestSupport.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;
using T = UIGuideType;

namespace {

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
  }
  ~Tutorial() override {
    game.reset();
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

  void Watch() {
    const UIGuideControllor* guide = Guide();
    const int now = guide && guide->IsShowing() ? static_cast<int>(guide->ShownStep()) : 0;
    if (now != 0 && now != lastShown) shown.push_back(now);
    lastShown = now;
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

  std::unique_ptr<HeadlessGame> game;
  std::vector<int> shown;
  std::vector<int> recorded;
  int lastShown = 0;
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
  Start(SceneType::UIScene, std::move(options));
  ASSERT_TRUE(RunUntil([&] { return failure != "the script did not end"; }, 60 * 60 * 30));
  EXPECT_EQ(failure, "");
  PlayerData& player = PlayerData::Instance();
  // The fly bomb's and the speed-up's lessons come only to a player who owns one; the prop's
  // only to one holding a prop at its mark: the bot decides those.
  EXPECT_EQ(Without(shown, {10, 11, 12}), (std::vector<int>{3, 1, 8, 9, 6, 1, 7, 2, 4, 3, 7, 14, 3, 1}));
  EXPECT_EQ(recorded, (std::vector<int>{6, 4, 7, 1, 14}));
  EXPECT_TRUE(player.GetIsUIGuideEnd());
  EXPECT_EQ(player.GetCurrentChallengeLevel(), 4);
  for (const T pending : {T::MainInterfaceUpgradeGuide, T::MainInterfaceStartGameGuide, T::GameRebornGuide})
    EXPECT_TRUE(player.GetUIGuideState(pending)) << EnumName(pending) << " is never recorded by this walk";
}

}  // namespace
