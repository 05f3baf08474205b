/*
 * Checks what the push, sharing, social and menu code hands to the outside, using the recorders
 * behind Push, Social and RaceAnalytics instead of real services. The fixture puts its own
 * analytics recorder in place, so an event sent anywhere during a test ends up in one list. Push
 * and Social are compared with counts taken at the start of the test. Links come from preferences
 * and must be set before the call that uses them.
 */
#include "services/social/SocialServices.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/TimeTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Push.h"
#include "platform/Social.h"
#include "scenes/HeadlessGame.h"
#include "services/ServiceSettings.h"
#include "services/analytics/RaceAnalytics.h"
#include "support/TestSupport.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

// Keeps the names of all events in order, but the parameters of the latest event alone, since each
// call overwrites them.
struct RecordingAnalytics : RaceAnalytics {
  void SendEvent(std::string_view eventType, EventParams params) override {
    events.emplace_back(eventType);
    lastParams.assign(params.begin(), params.end());
  }
  std::vector<std::string> events;
  std::vector<std::string> lastParams;
};

class ServiceStandInsTest : public test::ProfileFixture {
 protected:
  ServiceStandInsTest() { previous = RaceAnalytics::SetCurrent(&analytics); }
  // Puts the earlier recorder back before the member is destroyed; otherwise the current pointer
  // would refer to an object that is gone.
  ~ServiceStandInsTest() override { RaceAnalytics::SetCurrent(previous); }
  RecordingAnalytics analytics;
  RaceAnalytics* previous = nullptr;
};

TEST_F(ServiceStandInsTest, PushRegistersOnlyWithAnIdentifierAndNeverLogsIt) {
  test::LogCapture log;
  const int before = Push::Current().Registrations();
  OneSignalController::Start();
  EXPECT_EQ(Push::Current().Registrations(), before);
  Prefs::SetString(ServiceSettings::kPushAppId, "0f9e8d7c-secret-app-id");
  OneSignalController::Start();
  EXPECT_EQ(Push::Current().Registrations(), before + 1);
  // Looks for the first eight characters alone, so logging a shortened identifier would fail as
  // well.
  EXPECT_FALSE(log.Contains("0f9e8d7c"));
}

TEST_F(ServiceStandInsTest, TheShareButtonPostsTheGamesTextsOnlyWithAWebLink) {
  const std::size_t before = Social::Current().Recorded().size();
  QuickShareAndRate::OnFbShareBtnClick();
  // A link that is set but is no web address must be treated like a missing one.
  Prefs::SetString(ServiceSettings::kShareLink, "javascript:alert(1)");
  QuickShareAndRate::OnFbShareBtnClick();
  ASSERT_EQ(Social::Current().Recorded().size(), before) << "no link, or no web link, shares nothing";

  Prefs::SetString(ServiceSettings::kShareLink, "https://example.org/orvik");
  // A bad picture address, unlike a bad link, does not stop the post: it goes out with an empty
  // picture.
  Prefs::SetString(ServiceSettings::kSharePictureLink, "file:///etc/passwd");
  test::LogCapture log;
  QuickShareAndRate::OnFbShareBtnClick();
  ASSERT_EQ(Social::Current().Recorded().size(), before + 1);
  const ShareContent& shared = Social::Current().Recorded().back();
  EXPECT_EQ(shared.link, "https://example.org/orvik");
  EXPECT_EQ(shared.title, "This Kart Game is simply AMAZING! Join Me Now!");
  EXPECT_EQ(shared.description, "Remember your best childhood moments with this entertaining game, enjoy!");
  EXPECT_EQ(shared.picture, "") << "a picture that is no web address is left out";
  EXPECT_TRUE(log.Contains("ShareLink success!"));
  EXPECT_EQ(analytics.events.back(), "Successfully Share on FB!");

  // The error text carries a line break and a terminal sequence that clears the screen. Written
  // raw, it could forge log lines or wipe the output.
  QuickShareAndRate::ShareCallback(ShareResult{false, "denied\n\x1b[2J", ""});
  EXPECT_TRUE(log.Contains("ShareLink Error: denied"));
  EXPECT_FALSE(log.Contains("\x1b")) << "remote text is escaped";
}

TEST_F(ServiceStandInsTest, TheSocialStartReportsTheAppActivation) {
  FacebookController::InitCallback(true);
  EXPECT_EQ(analytics.events.back(), "fb_mobile_activate_app");
  // The parameters arrive as one flat list in which a name is followed by its value.
  EXPECT_EQ(analytics.lastParams, (std::vector<std::string>{"fb_content_id", "App_Activated_Success"}));
}

TEST_F(ServiceStandInsTest, TheMenusScreensSendTheirTypedEvents) {
  AudioManger::ResetInstance();
  PlayerData& player = PlayerData::Instance();
  player.SetSignInTimes(1);
  player.SetLastSignInDate(TimeTool::DateTimeToText(Device::Now()));
  HeadlessGame game{GameSessionOptions{}};
  game.Session().LoadFirstScene(SceneType::UIScene);
  // Stops as soon as loading is over and the main interface is current, after 600 frames at the
  // latest.
  for (int frame = 0; frame < 600; ++frame) {
    const UIModuleManager* manager = UIModuleManager::OfScene(false);
    if (LoadingPage::Instance() && !LoadingPage::Instance()->IsLoading() && manager &&
        manager->curBoxType == UISceneModuleType::MainInterface)
      break;
    game.Session().Run(1);
  }
  UIModuleManager& menu = *UIModuleManager::OfScene(false);
  // The event name need not match the screen's: Strength is reported as Shop.
  const std::pair<UISceneModuleType, const char*> screens[] = {{UISceneModuleType::DailyMission, "DailyMission"},
                                                               {UISceneModuleType::Achievement, "Achievement"},
                                                               {UISceneModuleType::Strength, "Shop"}};
  for (const auto& [screen, event] : screens) {
    menu.ShowModule(screen);
    game.Session().Run(30);
    // Calling back() on an empty vector is undefined, so a missing event has to end the test here.
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back(), event);
    menu.HideModule(screen);
    game.Session().Run(30);
  }
  AudioManger::ResetInstance();
}

}  // namespace
