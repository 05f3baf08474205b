/*
 * Runs the real menu without a display and drives the consent screen through it, from the country
 * look-up to the key presses. The look-up's address is stored in Prefs before the game starts, and
 * a loopback server answers it through CurlWeb, so frames and real time have to advance together.
 * The controller's state for this run, the consent kept in Prefs and the game object are separate
 * things, and the tests reset them separately to tell a rebuilt menu from a new start. The last
 * test checks the parser of the answer alone.
 */
#include "services/consent/GDPRController.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/TimeTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Browser.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/UIButton.h"
#include "platform/curl/CurlWeb.h"
#include "scenes/HeadlessGame.h"
#include "services/ServiceSettings.h"
#include "services/consent/ContinentAnswer.h"
#include "support/LoopbackServer.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

// Every field is text, the coordinates too; the /number route differs in exactly that.
constexpr const char* kEurope =
    R"({"status":"success","continent":"Europe","country":"Norway","countryCode":"NO","city":"Bergen","lat":"60.39","lon":"5.32"})";
constexpr const char* kAsia = R"({"status":"success","continent":"Asia","country":"Japan"})";

// The menu as a player starts it, with the look-up's address pointed at a loopback route.
class GDPRControllerTest : public test::ProfileFixture {
 protected:
  GDPRControllerTest() {
    AudioManger::ResetInstance();
    // A veteran's menu: no tutorial step over the screens these tests press.
    PastTheTutorial();
    PlayerData& player = PlayerData::Instance();
    player.SetSignInTimes(1);
    // Puts a sign-in for today on record, by the same clock the game reads.
    player.SetLastSignInDate(TimeTool::DateTimeToText(Device::Now()));
    routes["/europe"].body = kEurope;
    routes["/asia"].body = kAsia;
    // Only the capital letter differs from an answer that would open the screen.
    routes["/lower"].body = R"({"continent":"europe","country":"France"})";
    routes["/number"].body = R"({"continent":"Europe","country":"France","lat":48.85})";
    routes["/list"].body = R"(["Europe"])";
    // Broken twice: a control byte in front and no closing brace.
    routes["/garbage"].body = "\x01{\"continent\":\"Europe\"";
    routes["/html"].status = 404;
    // Names Europe in the body, so neither the status nor the text may be mistaken for an answer.
    routes["/html"].body = "<html>Europe</html>";
    Web::SetCurrent(&web);
  }
  ~GDPRControllerTest() override {
    // The game goes first, while the web object it makes its requests through is still the current
    // one.
    game.reset();
    Web::SetCurrent(nullptr);
    AudioManger::ResetInstance();
  }

  // Starts a game as a new run would and returns once the menu is up. The run's memory is cleared,
  // but a consent in Prefs stays, which is how a test tells the two apart. It returns nothing
  // because the fatal asserts inside it require that.
  void StartMenu(const std::string& address) {
    GDPRController::ForgetThisRun();
    Prefs::SetString(ServiceSettings::kCountryLookupLink, address);
    Prefs::Save();
    // Taken after the address is stored, so a later comparison shows only what the game itself
    // wrote.
    prefsBefore = Files::ReadAll(Prefs::kFileName).value_or("<none>");
    game = std::make_unique<HeadlessGame>(GameSessionOptions{});
    game->Session().LoadFirstScene(SceneType::UIScene);
    ASSERT_TRUE(RunUntil([] { return LoadingPage::Instance() && !LoadingPage::Instance()->IsLoading() && GDPRController::Instance(); }));
    ASSERT_NE(GDPRController::Instance(), nullptr);
  }
  // Frames, in step with the clock so the transfer moves, until `done` holds.
  bool RunUntil(const std::function<bool()>& done, int seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the first frame, so one that already holds costs no frame.
    // The sleep gives the transfer real time between frames, and the deadline ends a wait that
    // would never be met.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      game->Session().Run(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Also true when the look-up never started. It needs a live controller, so StartMenu must have
  // run.
  bool LookupEnded() { return !GDPRController::Instance()->IsRoutineRunning("DetectCountryOLD"); }
  void Press(Key key) {
    // Down and up are pushed in separate frames, so the game sees a key held for one frame and
    // then let go.
    for (const bool down : {true, false}) {
      game->Machine().Events()->Push(InputEvent::KeyEvent(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
      game->Session().Run(1);
    }
  }
  static std::string Focused() {
    const UIButton* button = PublicSceneObject::Instance().focusPoint.Focused();
    return button ? button->GetNode().Name() : "";
  }
  std::string PrefsNow() {
    Prefs::Save();
    return Files::ReadAll(Prefs::kFileName).value_or("<none>");
  }

  std::map<std::string, LoopbackRoute> routes;
  CurlWeb web{CurlWeb::Options{{500, 2000}, {}}};
  // Held by pointer so that a test can end one game and start another while the server and the web
  // object live on.
  std::unique_ptr<HeadlessGame> game;
  std::string prefsBefore;
};

TEST_F(GDPRControllerTest, AEuropeanAnswerAsksForConsentWhichTheKeysGiveAndTheNextStartRemembers) {
  LoopbackServer server(LoopbackServer::Kind::Http, routes);
  StartMenu(server.Address("/europe"));
  ASSERT_TRUE(RunUntil([] { return GDPRController::Instance()->IsConsentScreenShown(); }));
  // A menu built again in the same run (after a race) shows it again without asking again.
  game->Session().GetWorld().LoadSceneNow("UIScene");
  // The reload replaces the controller, so the instance is fetched anew and checked for null on
  // each pass.
  ASSERT_TRUE(RunUntil([] { return GDPRController::Instance() && GDPRController::Instance()->IsConsentScreenShown(); }));
  EXPECT_FALSE(GDPRController::Instance()->IsRoutineRunning("DetectCountryOLD"));
  GDPRController& consent = *GDPRController::Instance();
  // countryCode holds the continent from the answer, not the "NO" of its countryCode field; the
  // country's name is in playerCountry.
  EXPECT_EQ(consent.countryCode, "Europe");
  EXPECT_EQ(consent.playerCountry, "Norway");
  const UISceneModuleType under = CurrentUIManager()->curBoxType;

  // The back key does not dismiss it, nor reach the screen underneath.
  Press(Key::Escape);
  EXPECT_TRUE(consent.IsConsentScreenShown());
  EXPECT_EQ(CurrentUIManager()->curBoxType, under);

  Press(Key::Down);  // brings the focus up, on the panel's own buttons
  const std::string first = Focused();
  EXPECT_TRUE(first == "AcceptButton" || first == "PrivacyPolicyButton") << first;
  // Either button may get the focus first, so a step to the right is made only when it is not
  // already on the accept button.
  if (first != "AcceptButton") Press(Key::Right);
  ASSERT_EQ(Focused(), "AcceptButton");
  Press(Key::Enter);
  EXPECT_EQ(Prefs::GetInt(GDPRController::consentedPref), 1);
  EXPECT_TRUE(consent.IsConsentScreenShown()) << "the check mark and the play button come up first";
  Press(Key::Down);
  ASSERT_EQ(Focused(), "PlayButton");
  Press(Key::Enter);
  EXPECT_FALSE(consent.IsOpen());
  // While the screen was open it held the back key; once it closes, the key must be free for the
  // menu again.
  EXPECT_FALSE(PublicSceneObject::Instance().backKeyInterceptor);

  // The menu comes back after a race: the same run asks no more.
  game->Session().GetWorld().LoadSceneNow("UIScene");
  ASSERT_TRUE(RunUntil([] { return GDPRController::Instance() != nullptr; }));
  // Sixty frames give an unwanted look-up the chance to start before the checks.
  game->Session().Run(60);
  EXPECT_FALSE(GDPRController::Instance()->IsRoutineRunning("DetectCountryOLD"));
  EXPECT_FALSE(GDPRController::Instance()->IsOpen());

  // With consent on record the next start asks nothing.
  game.reset();
  StartMenu(server.Address("/europe"));
  game->Session().Run(120);
  EXPECT_FALSE(GDPRController::Instance()->IsRoutineRunning("DetectCountryOLD"));
  EXPECT_FALSE(GDPRController::Instance()->IsOpen());
}

TEST_F(GDPRControllerTest, AnyOtherAnswerOrNoAnswerShowsNothingAndWritesNothing) {
  LoopbackServer server(LoopbackServer::Kind::Http, routes);
  // Nothing listens on this port, so the connection itself fails and no answer arrives.
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/europe";
  for (const std::string& address :
       {server.Address("/asia"), refused, server.Address("/lower"), server.Address("/number"),
        server.Address("/list"), server.Address("/garbage"), server.Address("/html")}) {
    StartMenu(address);
    ASSERT_TRUE(RunUntil([this] { return LookupEnded(); })) << address;
    // A few frames more, so that a screen opened just after the look-up ended would still be seen.
    game->Session().Run(5);
    EXPECT_FALSE(GDPRController::Instance()->IsOpen()) << address;
    EXPECT_EQ(PrefsNow(), prefsBefore) << address;
    game.reset();
  }
}

TEST_F(GDPRControllerTest, WithNoAddressNothingIsAskedAndWithdrawingForgetsTheConsentAndQuits) {
  StartMenu("");
  game->Session().Run(30);
  GDPRController& consent = *GDPRController::Instance();
  EXPECT_FALSE(consent.IsRoutineRunning("DetectCountryOLD"));
  EXPECT_FALSE(consent.IsOpen());

  // Written by hand, since with no address the screen that would record it never opens.
  Prefs::SetInt(GDPRController::consentedPref, 1);
  consent.WithdrawConsent();
  EXPECT_TRUE(consent.IsWithdrawalShown());
  Press(Key::Escape);
  EXPECT_FALSE(consent.IsOpen()) << "the back key keeps the consent";
  EXPECT_TRUE(GDPRController::HasConsent());
  // Run returns the number of frames it ran: 3 of 3 means the game goes on, and fewer, as at the
  // end of this test, means it has quit.
  EXPECT_EQ(game->Session().Run(3), 3);

  consent.WithdrawConsent();
  consent.AcceptWithdrawal();
  EXPECT_FALSE(GDPRController::HasConsent());
  EXPECT_FALSE(Prefs::HasKey(GDPRController::consentedPref));
  EXPECT_LT(game->Session().Run(3), 3) << "the game quits";
}

TEST_F(GDPRControllerTest, ThePrivacyPolicyOpensOnlyAsAnHttpsPage) {
  StartMenu("");
  GDPRController& consent = *GDPRController::Instance();
  // The browser's record may already hold entries, so the test counts from here. Of the five links
  // only the https one may add to it.
  const std::size_t before = Browser::Current().Recorded().size();
  for (const char* link : {"", "http://example.org/privacy", "file:///etc/passwd", "javascript:alert(1)",
                           "https://example.org/privacy?id=7"}) {
    consent.privacyPolicyLink = link;
    consent.OpenPPLink();
  }
  ASSERT_EQ(Browser::Current().Recorded().size(), before + 1);
  EXPECT_EQ(Browser::Current().Recorded().back(), "https://example.org/privacy?id=7");
}

TEST(ContinentAnswer, OnlyAnObjectOfTextFieldsNamesAContinent) {
  EXPECT_EQ(ParseContinentAnswer(kEurope)->continent, "Europe");
  // A field the parser does not read may have any type, and a missing country becomes empty text.
  // A field it does read must be text: a false status or a country in a list spoils the whole
  // answer, even with a good continent.
  EXPECT_EQ(ParseContinentAnswer(R"({"continent":"Asia","extra":5})")->country, "");
  for (const char* unknown : {"", "null", "\"Europe\"", "[]", "{}", R"({"continent":null})", R"({"continent":7})",
                              R"({"continent":"Europe","status":false})", R"({"continent":{"name":"Europe"}})",
                              "{\"continent\":\"Europe\"", R"({"continent":"Europe","country":["NO"]})"}) {
    EXPECT_FALSE(ParseContinentAnswer(unknown)) << unknown;
  }
  // Well-formed JSON, but a continent name of 100 letters is refused for its length.
  EXPECT_FALSE(ParseContinentAnswer("{\"continent\":\"" + std::string(100, 'E') + "\"}"));
  EXPECT_FALSE(ParseContinentAnswer(std::string(kMaxContinentAnswerBytes + 1, ' ')));
}

}  // namespace
