/*
 * Runs the rating prompt inside a headless game: the menu scene is loaded, RatingController opens
 * the prompt, key presses, gamepad presses or direct calls answer it, and the tests then read the
 * preferences, the recorded browser openings and the world's time scale. The controller and the
 * settings are shared instances, so the fixture resets them on both sides of a test. StartMenu
 * comes first in a test, since it creates the game the helpers reach into.
 */
#include "services/rating/RatingPanel.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/TimeTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Browser.h"
#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "scenes/HeadlessGame.h"
#include "services/ServiceSettings.h"
#include "services/bridge/PlatformSetting.h"
#include "services/rating/RatingController.h"
#include "support/TestSupport.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

class RatingPanelTest : public test::ProfileFixture {
 protected:
  RatingPanelTest() {
    AudioManger::ResetInstance();
    RatingController::ResetInstance();
    PlatformSetting::ResetInstance();
    // A veteran's menu: the tutorial's steps hold the prompt back.
    PastTheTutorial();
    PlayerData& player = PlayerData::Instance();
    player.SetSignInTimes(1);
    player.SetLastSignInDate(TimeTool::DateTimeToText(Device::Now()));
  }
  // The game goes first, while the singletons it ran with are still in place. Left to the member's
  // own destruction, it would outlive the resets below.
  ~RatingPanelTest() override {
    game.reset();
    RatingController::ResetInstance();
    PlatformSetting::ResetInstance();
    AudioManger::ResetInstance();
  }

  // Runs single frames until the menu has settled, 600 at most, so a menu that hangs fails the
  // test instead of blocking it. The ASSERT macros return from the enclosing function, which is
  // why this helper is void.
  void StartMenu() {
    game = std::make_unique<HeadlessGame>(GameSessionOptions{});
    game->Session().LoadFirstScene(SceneType::UIScene);
    for (int frame = 0; frame < 600 && !Arrived(); ++frame) game->Session().Run(1);
    ASSERT_TRUE(Arrived());
    ASSERT_NE(RatingPanel::Instance(), nullptr);
  }
  // The null checks come first because the page and the manager may not exist yet in the early
  // frames.
  static bool Arrived() {
    const LoadingPage* page = LoadingPage::Instance();
    const UIModuleManager* manager = CurrentUIManager();
    return page && !page->IsLoading() && manager && manager->curBoxType == UISceneModuleType::MainInterface &&
           RatingPanel::Instance();
  }
  void Press(Key key, bool pad = false) {
    const GamepadButton button = key == Key::Left    ? GamepadButton::DPadLeft
                                 : key == Key::Right ? GamepadButton::DPadRight
                                 : key == Key::Up    ? GamepadButton::DPadUp
                                 : key == Key::Down  ? GamepadButton::DPadDown
                                 : key == Key::Enter ? GamepadButton::Confirm
                                                     : GamepadButton::Back;
    // Press and release get a frame each, so the game sees the key held in between and one call
    // takes two frames.
    for (const bool down : {true, false}) {
      InputEventQueue& events = *game->Machine().Events();
      if (pad)
        events.Push(InputEvent::GamepadButtonEvent(down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp, 0, button));
      else
        events.Push(InputEvent::KeyEvent(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
      game->Session().Run(1);
    }
  }
  static std::string Focused() {
    const UIButton* button = PublicSceneObject::Instance().focusPoint.Focused();
    return button ? button->GetNode().Name() : "";
  }
  // Moves the focus onto the named button of the panel with the arrows alone.
  void FocusOn(const std::string& name, bool pad) {
    if (Focused().empty()) Press(Key::Down, pad);
    // The stars form one row and the two buttons another. A wrong row is fixed with Up or Down;
    // within a row the names are compared as text, so Star2 to Star4 gives Right twice, and
    // LeftButton sorts before RightButton. Twelve steps bound the walk if the focus gets stuck.
    for (int step = 0; step < 12 && Focused() != name; ++step) {
      const bool wantRow = name.rfind("Star", 0) == 0;
      const bool onRow = Focused().rfind("Star", 0) == 0;
      if (wantRow != onRow) Press(wantRow ? Key::Up : Key::Down, pad);
      else Press(name > Focused() ? Key::Right : Key::Left, pad);
    }
    ASSERT_EQ(Focused(), name);
  }
  static std::string Caption(const char* button) {
    const Node* node = RatingPanel::Instance()->GetNode().Find(std::string("Panel/") + button + "/Label");
    return node ? node->GetComponent<UIText>()->Text() : "";
  }
  float TimeScale() { return game->Session().GetWorld().time.timeScale; }

  std::unique_ptr<HeadlessGame> game;
};

TEST_F(RatingPanelTest, ThePromptStopsTimeAsksWithTheGamesTextsAndDontAskAgainSilencesEveryTrigger) {
  StartMenu();
  RatingPanel& panel = *RatingPanel::Instance();
  // A scale other than 1 tells restoring the earlier value apart from simply setting it to 1.
  game->Session().GetWorld().time.timeScale = 0.5f;
  RatingController::Instance().ShowRatingBox();
  ASSERT_TRUE(panel.IsOpen());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(panel.request.Title, "Rate Orvik Kart");
  EXPECT_EQ(panel.request.Message, "How would you rate Orvik Kart");
  EXPECT_EQ(panel.request.GetMinimumAccepted(), "4");
  EXPECT_EQ(Caption("LeftButton"), "Not Now");
  EXPECT_EQ(Caption("RightButton"), "Don't Ask Again");
  EXPECT_EQ(Prefs::GetInt("EM_RATING_REQUESTS_MADE_YEAR_" + std::to_string(Device::Now().year)), 1);
  EXPECT_TRUE(Prefs::HasKey(RatingController::kLastRequestPref));

  FocusOn("RightButton", true);
  Press(Key::Enter, true);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_EQ(TimeScale(), 0.5f) << "the time runs on as it was";
  EXPECT_EQ(Prefs::GetInt(RatingController::PREF_NEVER_ASK), 1);
  EXPECT_EQ(Prefs::GetInt(RatingController::kDisablePref), -1);

  // The triggers' own conditions are met here, so that the stored refusal is what keeps the panel
  // shut. At two prompts in nine visits, 50 visits without one would otherwise have a chance of
  // about 0.000004.
  Prefs::SetInt(RatingController::canAskRvw, 1);
  Prefs::SetInt("yesADS", 1);
  PlatformSetting::Instance().SetLevelFinishState(true);
  RandomStream random(3);
  for (int visit = 0; visit < 50; ++visit) RatingController::Instance().OnMainScreenShown(random);
  RatingController::Instance().OnLevelDetailShown();
  RatingController::Instance().OnWheelAwardCollected();
  RatingController::Instance().ShowRatingBox();
  EXPECT_FALSE(panel.IsOpen());
}

TEST_F(RatingPanelTest, ARatingAtTheThresholdOffersTheStorePageBelowItFeedbackAndUnsetAddressesOpenNothing) {
  StartMenu();
  RatingPanel& panel = *RatingPanel::Instance();
  test::LogCapture log;
  const std::size_t opened = Browser::Current().Recorded().size();
  // Twice with nothing set: nothing opens, and each missing address is told once.
  for (int round = 0; round < 2; ++round) {
    RatingController::Instance().ShowRatingBox();
    // The accepted minimum is 4, so four stars take the store branch and the three chosen below
    // take the feedback branch.
    FocusOn("Star4", false);
    Press(Key::Enter);
    EXPECT_EQ(Caption("RightButton"), "Rate Now!");
    EXPECT_EQ(Caption("LeftButton"), "Cancel");
    FocusOn("RightButton", false);
    Press(Key::Enter);
    RatingController::Instance().ShowRatingBox();
    panel.ChooseStars(3);
    EXPECT_EQ(Caption("RightButton"), "Send Feedback");
    panel.Reply(2);
  }
  EXPECT_EQ(Browser::Current().Recorded().size(), opened);
  const auto told = [&](const char* what) {
    return std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) { return line.second.find(what) != std::string::npos; });
  };
  EXPECT_EQ(told("no store page is set"), 1);
  EXPECT_EQ(told("no support address is set"), 1);
  EXPECT_FALSE(Prefs::HasKey(RatingController::PREF_NEVER_ASK)) << "rating does not end the prompts";

  RatingController::Instance().ratingLink = "https://store.example.org/orvik";
  Prefs::SetString(ServiceSettings::kSupportEmail, "help@example.org");
  // Answer 3 leads to the store page and 2 to the mail address, recorded in that order; 77 matches
  // no choice and must add nothing, hence two new entries for three calls.
  RatingController::Instance().Answer(3);
  RatingController::Instance().Answer(2);
  RatingController::Instance().Answer(77);
  ASSERT_EQ(Browser::Current().Recorded().size(), opened + 2);
  EXPECT_EQ(Browser::Current().Recorded()[opened], "https://store.example.org/orvik");
  EXPECT_EQ(Browser::Current().Recorded()[opened + 1], "mailto:help@example.org");
  // In a mailto address the part after the question mark can carry further header fields, here a
  // cc, so the whole address is refused.
  Prefs::SetString(ServiceSettings::kSupportEmail, "help@example.org?cc=everyone@example.org");
  RatingController::Instance().Answer(2);
  EXPECT_EQ(Browser::Current().Recorded().size(), opened + 2) << "a support address with more in it is not opened";
}

TEST_F(RatingPanelTest, TheMainScreenAsksOnTwoVisitsInNineAndTheLevelDetailAfterANextLevel) {
  StartMenu();
  RatingPanel& panel = *RatingPanel::Instance();
  RandomStream random(11);
  RatingController::Instance().OnMainScreenShown(random);
  EXPECT_FALSE(panel.IsOpen()) << "not before a level was started from the start button";
  Prefs::SetInt(RatingController::canAskRvw, 1);
  int asked = 0;
  // At a chance of 2/9 a visit the count has a standard deviation of about 28, the root of 4500 *
  // 2/9 * 7/9, so the 90 allowed below is a little over three of them.
  constexpr int kVisits = 4500;
  for (int visit = 0; visit < kVisits; ++visit) {
    RatingController::Instance().OnMainScreenShown(random);
    if (panel.IsOpen()) ++asked;
    // Closing the prompt lets the next visit count by itself; left open, it would be counted again
    // on later visits.
    if (panel.IsOpen()) panel.Reply(1);
  }
  // Two of nine is 1000 of 4500; one of eight would be about 560.
  EXPECT_NEAR(asked, kVisits * 2 / 9, 90);
  // This preference holds back the main screen and the wheel but not the level detail, which opens
  // further down while it is still set.
  Prefs::SetInt(RatingController::leftRatingPref, 1);
  RatingController::Instance().OnMainScreenShown(random);
  RatingController::Instance().OnWheelAwardCollected();
  EXPECT_FALSE(panel.IsOpen());

  // The two conditions are switched on one after the other: neither, the finished level alone,
  // then both. The finished state must also survive the refused attempt, as it is not set again.
  RatingController::Instance().OnLevelDetailShown();
  EXPECT_FALSE(panel.IsOpen());
  PlatformSetting::Instance().SetLevelFinishState(true);
  RatingController::Instance().OnLevelDetailShown();
  EXPECT_FALSE(panel.IsOpen()) << "only once ads may show";
  Prefs::SetInt("yesADS", 1);
  RatingController::Instance().OnLevelDetailShown();
  EXPECT_TRUE(panel.IsOpen());
}

TEST_F(RatingPanelTest, TheTimeComesBackWhenTheMenuGoesWhileThePromptShows) {
  StartMenu();
  World& world = game->Session().GetWorld();
  RatingController::Instance().ShowRatingBox();
  ASSERT_EQ(world.time.timeScale, 0.0f);
  game->Session().Run(3);
  // Nobody answers the prompt here, and no frame runs after the node is destroyed, so the
  // destruction itself has to give back the time scale and the back key.
  world.Destroy(RatingPanel::Instance()->GetNode().Handle());
  EXPECT_EQ(world.time.timeScale, 1.0f);
  EXPECT_FALSE(PublicSceneObject::Instance().backKeyInterceptor);
}

}  // namespace
