/*
 * Plays the flow of a race session with its real screens: loading, countdown, pause, revive
 * prompt, hint, ranking and results. The controller changes the pause flag and the win flag in the
 * shared game data, opens modules through the manager and reports to a recording analytics object,
 * and the tests read all of these back. Time moves only when a test runs the interface for some
 * seconds, so timed steps are checked just before and just after they are due. Most tests begin
 * with StartRace, because the later calls expect a running race.
 */
#include "race/session/GameController.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "outcome/results/GameEndingScoreControllor.h"
#include "outcome/revive/GamePauseControllor.h"
#include "outcome/revive/GameRebornControllor.h"
#include "platform/Tween.h"
#include "race/drivers/AutoplayDriver.h"
#include "race/RaceSceneHarness.h"
#include "ui/modules/PublicSceneObject.h"

using namespace orvik;
using T = UISceneModuleType;
using LogLevelType = RaceAnalytics::LogLevelType;

namespace {

// The harness supplies the controller, data, modules, audio and analytics; BuildScene has to run
// before a test touches them, so it sits in SetUp.
class GameControllerTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override { BuildScene(); }

  // From loading through the countdown to a running race.
  void StartRace() {
    // Waits slightly longer than four countdown steps so that the race is running on return. A
    // failed ASSERT in a helper leaves only the helper, so the test itself would carry on.
    controller->StartFromLoading();
    ui.Seconds(GameSkillControl::kStepTime * 4 + 0.1f);
    ASSERT_FALSE(data->IsPause());
  }
  // Counts by exact name, which lets a test tell one report from a repeated one.
  int Events(std::string_view name) const {
    return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(), name));
  }
};

// The two waits bracket the end of the countdown: still paused at 3.3 seconds, running at 3.5. The
// start is reported when loading ends, before the countdown is over.
TEST_F(GameControllerTest, ARaceStaysPausedUntilTheCountdownEnds) {
  EXPECT_TRUE(data->IsPause()) << "loading";
  controller->StartFromLoading();
  EXPECT_TRUE(Showing(T::GameSkill));
  EXPECT_EQ(analytics.starts, std::vector<int>{1});
  EXPECT_EQ(analytics.levels.front(), std::make_pair(LogLevelType::start_level, 1));
  ui.Seconds(3.3f);
  EXPECT_TRUE(data->IsPause()) << "the countdown still runs";
  ui.Seconds(0.2f);
  EXPECT_FALSE(data->IsPause());
  EXPECT_FALSE(Showing(T::GameSkill));
}

// With a startAnimation set, the controller calls it once and leaves the countdown closed, so
// whoever supplies the move must open the countdown afterwards.
TEST_F(GameControllerTest, TheStartUsesTheOpeningMoveWhenThereIsOne) {
  int moves = 0;
  controller->startAnimation = [&] { ++moves; };
  controller->StartFromLoading();
  EXPECT_EQ(moves, 1);
  EXPECT_FALSE(Showing(T::GameSkill)) << "the camera opens the countdown when its move ends";
}

TEST_F(GameControllerTest, ARaceWhoseTablesAreBrokenDoesNotStart) {
  test::LogCapture log;
  // A table with a header and no rows leaves the props without durations. Init has to run again,
  // since the record was already filled from the good table.
  PropConfigData::Instance().LoadText("Id,SkillTime,VertigoTime\n", "Data/PropConfigData");
  data->Init();
  controller->StartFromLoading();
  ui.Seconds(4.0f);
  EXPECT_TRUE(data->IsPause());
  EXPECT_FALSE(Showing(T::GameSkill));
  // A refused start must not be reported as a race either.
  EXPECT_TRUE(analytics.starts.empty());
  EXPECT_TRUE(log.Contains("the race does not start"));
}

TEST_F(GameControllerTest, PauseAndResumeFlipThePauseFlagAndTheSound) {
  StartRace();
  controller->PauseGame();
  EXPECT_TRUE(data->IsPause());
  controller->ResumeGame();
  EXPECT_FALSE(data->IsPause());
  // Other sounds are requested during a race too, so only pause and resume requests are kept.
  // Their order counts: music first, then sound effects.
  std::vector<std::string> calls;
  for (const auto& request : audio.Requests())
    if (request.what == "Pause" || request.what == "Resume") calls.push_back(std::string(request.what) + " " + std::string(request.path));
  EXPECT_EQ(calls, (std::vector<std::string>{"Pause Music", "Pause Sound", "Resume Music", "Resume Sound"}));
}

// Opening the pause screen is enough to pause the race. Continue does not lift the pause itself
// but hands over to a countdown of 3 * 1.5 = 4.5 seconds, checked at 4.4 and 4.6, and the back key
// is off for that time.
TEST_F(GameControllerTest, ThePauseScreenResumesThroughTheCountdown) {
  StartRace();
  manager->ShowModule(T::GamePause);
  EXPECT_TRUE(data->IsPause());
  static_cast<GamePauseControllor*>(manager->GetBox(T::GamePause))->ContinueBtnOnClick();
  EXPECT_FALSE(Showing(T::GamePause));
  EXPECT_TRUE(Showing(T::GameResume));
  EXPECT_FALSE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
  ui.Seconds(4.4f);
  EXPECT_TRUE(data->IsPause()) << "three steps of 1.5 s";
  ui.Seconds(0.2f);
  EXPECT_FALSE(data->IsPause());
  EXPECT_FALSE(Showing(T::GameResume));
  EXPECT_TRUE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
}

TEST_F(GameControllerTest, ATimeOutGivesOneRevivePrompt) {
  // The revive's tutorial step would take the screen: this is a veteran's prompt.
  PastTheTutorial();
  StartRace();
  // The second call comes before the prompt has opened, the third further down while it is open.
  // Neither may send another event or start another prompt.
  controller->Dead();
  controller->Dead();
  EXPECT_TRUE(data->IsPause());
  EXPECT_EQ(Events("Dead"), 1);
  // The parameters are name and value pairs: the mode, Level, and the chosen level, 1.
  EXPECT_EQ(analytics.lastParams,
            (std::vector<std::string>{"选择模式", "Level", "选择关卡", "1"}));
  ui.Seconds(0.6f);
  EXPECT_FALSE(Showing(T::GameReborn)) << "the prompt waits 0.7 s";
  ui.Seconds(0.2f);
  EXPECT_TRUE(Showing(T::GameReborn));
  EXPECT_EQ(manager->curBoxType, T::GameReborn);
  controller->Dead();
  EXPECT_EQ(Events("Dead"), 1) << "a call while the prompt is up is ignored";

  static_cast<GameRebornControllor*>(manager->GetBox(T::GameReborn))->RebornBtnOnClick();
  EXPECT_FALSE(data->IsPause());
  EXPECT_FALSE(Showing(T::GameReborn));
}

// The probe would move 100 in one second. After half a second it is still at 0, so Dead stops the
// tweens at once, before the delayed prompt appears, and Reborn lets them run on.
TEST_F(GameControllerTest, TheRevivePromptPausesTheInterfaceTweens) {
  StartRace();
  Node& probe = ui.world.CreateNode("Probe");
  ui.world.GetTweens().LocalMove(probe.Handle(), glm::vec3(100.0f, 0.0f, 0.0f), 1.0f);
  controller->Dead();
  ui.Seconds(0.5f);
  EXPECT_FLOAT_EQ(probe.localPosition.x, 0.0f);
  controller->Reborn();
  ui.Seconds(0.5f);
  EXPECT_GT(probe.localPosition.x, 0.0f);
}

TEST_F(GameControllerTest, GivingUpTheReviveShowsTheResults) {
  StartRace();
  controller->Dead();
  // Just past the prompt's 0.7 second delay, so the box is open when its close button is pressed.
  ui.Seconds(0.8f);
  static_cast<GameRebornControllor*>(manager->GetBox(T::GameReborn))->CloseBtnOnClick();
  EXPECT_FALSE(Showing(T::GameReborn));
  EXPECT_TRUE(Showing(T::GameEndingScore));
  EXPECT_TRUE(data->IsPause());
  EXPECT_FALSE(data->IsWin);
}

// A headless race that runs out of time must reach its results: nobody else answers the
// prompt, and a race paused there never ends.
TEST_F(GameControllerTest, TheBotGivesUpAtTheRevivePrompt) {
  // The driver is added before the race starts and gets no call from the test; it has to notice
  // the prompt by itself.
  ui.world.CreateNode("Bot").AddComponent<AutoplayDriver>();
  StartRace();
  ui.Seconds(1.0f);
  EXPECT_FALSE(Showing(T::GameEndingScore)) << "a running race is left alone";
  controller->Dead();
  ui.Seconds(0.6f);
  EXPECT_FALSE(Showing(T::GameEndingScore)) << "the prompt is not up yet";
  // One second after the timeout the prompt has opened and been closed again, leaving only the
  // results.
  ui.Seconds(0.4f);
  EXPECT_FALSE(Showing(T::GameReborn));
  EXPECT_TRUE(Showing(T::GameEndingScore));
  EXPECT_FALSE(data->IsWin);
}

TEST_F(GameControllerTest, AWonLevelRaceGoesHintThenRankingThenResults) {
  StartRace();
  // The rank is set while the race is still open. FinishGame(true) sets IsWin, and from then on
  // SetRank is ignored, so the later 4 cannot replace the 2.
  data->SetRank(2);
  controller->FinishGame(true);
  EXPECT_TRUE(data->IsWin);
  EXPECT_EQ(analytics.levels.back(), std::make_pair(LogLevelType::win_level, 1));
  EXPECT_FALSE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
  EXPECT_TRUE(Showing(T::HintInGame));
  EXPECT_FALSE(data->IsPause()) << "the cars keep driving behind the hint";
  data->SetRank(4);
  EXPECT_EQ(data->rank(), 2) << "the display's rank updates no longer reach a won race";

  ui.Seconds(3.1f);  // a win's hint stays 3 s
  EXPECT_FALSE(Showing(T::HintInGame));
  EXPECT_TRUE(Showing(T::GameRank));
  EXPECT_FALSE(data->IsPause());
  // The ranking stays for 5 seconds. Only the results pause the race, so the cars drive on through
  // both the hint and the ranking.
  ui.Seconds(5.1f);
  EXPECT_FALSE(Showing(T::GameRank));
  EXPECT_TRUE(Showing(T::GameEndingScore));
  EXPECT_TRUE(data->IsPause());
  EXPECT_EQ(manager->curBoxType, T::GameEndingScore);
}

// The hint is shorter than after a win, 2 seconds instead of 3, but the ranking still follows.
TEST_F(GameControllerTest, ALostRaceShowsTheFailHintForTwoSeconds) {
  StartRace();
  controller->FinishGame(false);
  EXPECT_FALSE(data->IsWin);
  EXPECT_EQ(analytics.levels.back(), std::make_pair(LogLevelType::lose_level, 1));
  ui.Seconds(2.1f);
  EXPECT_TRUE(Showing(T::GameRank));
}

TEST_F(GameControllerTest, TheEndlessRaceGoesStraightToTheResults) {
  // The mode is set before the start because the reported level depends on it.
  PlayerData::Instance().SetGameMode("WuJin");
  StartRace();
  EXPECT_EQ(analytics.starts, std::vector<int>{0}) << "the endless race reports level 0";
  controller->FinishGame(false);
  ui.Seconds(2.1f);
  EXPECT_FALSE(Showing(T::GameRank));
  EXPECT_TRUE(Showing(T::GameEndingScore));
  EXPECT_TRUE(data->IsPause());
}

TEST_F(GameControllerTest, TheResultsTearTheSceneDownShortlyAfter) {
  // These bare nodes are tied to the controller by nothing but their names, so renaming the
  // scene's roots would break the teardown.
  Node& cars = ui.world.CreateNode("Car");
  Node& managers = ui.world.CreateNode("Manager");
  StartRace();
  controller->ShowEndGame();
  // The teardown falls between 0.7 and 0.9 seconds after the results are shown; until then the
  // scene stays active behind them.
  ui.Seconds(0.7f);
  EXPECT_TRUE(cars.ActiveSelf());
  ui.Seconds(0.2f);
  EXPECT_FALSE(cars.ActiveSelf());
  EXPECT_FALSE(managers.ActiveSelf());
}

TEST_F(GameControllerTest, RestartingReloadsTheRaceScene) {
  int builds = 0;
  // The registered builder only counts, so builds tells how often the scene was really loaded. A
  // few frames are run after the request so the load can take place.
  ui.world.RegisterScene("GameScene", [&](World&) { ++builds; });
  PlayerData::Instance().SetGameMode("WuJin");
  controller->RestartGame();
  ui.Frames(3);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
}

TEST_F(GameControllerTest, ARetryFromTheResultsCostsStaminaInALevelRace) {
  int builds = 0;
  ui.world.RegisterScene("GameScene", [&](World&) { ++builds; });
  PlayerData& player = PlayerData::Instance();
  // With 0 stamina the button must do nothing. With 2, the same button loads the scene once and
  // leaves 1, so a retry costs one.
  player.SetItemNum(PlayerData::ItemType::Strength, 0);
  auto* results = static_cast<GameEndingScoreControllor*>(manager->GetBox(T::GameEndingScore));
  results->LevelModeRestartOnClick();
  ui.Frames(3);
  EXPECT_EQ(builds, 0) << "no stamina, no retry";
  player.SetItemNum(PlayerData::ItemType::Strength, 2);
  results->LevelModeRestartOnClick();
  ui.Frames(3);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(player.GetItemNum(PlayerData::ItemType::Strength), 1);
}

}  // namespace
