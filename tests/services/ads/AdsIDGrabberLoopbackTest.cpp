/*
 * Checks how a line of ad settings is read, applied to MediationAdsController, stored in Prefs and
 * brought back later. The line has eight fields separated by semicolons, with the version first
 * and the interstitial frequency last. Some tests hand it straight to ApplyAdsState; others let a
 * routine fetch it from a loopback HTTP server while the test runs the game loop's frames. A new
 * launch is imitated by resetting the singletons and keeping Prefs, so the order of resets and
 * stored keys matters.
 */
#include "services/ads/AdsIDGrabber.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/profile/PlayerData.h"
#include "platform/Files.h"
#include "platform/GameLoop.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/curl/CurlWeb.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/ads/MediationAdsController.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

// Gives each test its own data folder and fresh singletons. AdsInitializedForThisGameSession is
// static and is cleared separately from the controller's instance.
class AdsIDGrabberTest : public testing::Test {
 protected:
  AdsIDGrabberTest() {
    // The folder is set first, so that whatever is saved from here on lands in the temporary
    // folder.
    Files::SetDataFolder(folder.Path());
    Prefs::Reset();
    AdsIDGrabber::ResetInstance();
    MediationAdsController::ResetInstance();
    MediationAdsController::AdsInitializedForThisGameSession = false;
    PlayerData::ResetInstance();
  }
  ~AdsIDGrabberTest() override {
    // The current Web may be a local of the test body, already destroyed by now, so the pointer to
    // it must not stay behind.
    Web::SetCurrent(nullptr);
    AdsIDGrabber::ResetInstance();
    MediationAdsController::ResetInstance();
    PlayerData::ResetInstance();
    Prefs::Reset();
    Files::SetDataFolder({});
  }

  // Runs frames, as the game does, until the fetch has ended.
  void RunUntilFetched() {
    // The deadline is real time, because the reply comes over a real socket. The body runs at
    // least one frame before asking about the routine, and the short sleep gives the server time
    // to answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      loop.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (world.GetRoutines().IsRunning({}, "GetAdsState") && std::chrono::steady_clock::now() < deadline);
    EXPECT_FALSE(world.GetRoutines().IsRunning({}, "GetAdsState"));
  }

  // The fallback text tells a missing file from an empty one when two states are compared.
  static std::string PrefsFile() { return Files::ReadAll(Prefs::kFileName).value_or("<none>"); }

  // The order matters: the loop is built from the world and the backend, so both are declared
  // before it and destroyed after it.
  test::TempFolder folder;
  World world;
  HeadlessBackend backend;
  GameLoop loop{world, backend};
};

}  // namespace

TEST_F(AdsIDGrabberTest, ANewerStateIsAppliedAndStoredAnOlderOneBringsBackTheStoredState) {
  AdsIDGrabber& grabber = AdsIDGrabber::Instance();
  MediationAdsController& ads = MediationAdsController::Instance();
  // Version 5 in the text is newer than 4, so its values are applied and stored. The trailing
  // newline does not spoil the last field.
  grabber.currentAdsV = 4;
  ASSERT_TRUE(grabber.ApplyAdsState("5;true;false;ban;ca-app/123;rew;77;3\n"));
  EXPECT_TRUE(ads.admobActivated);
  EXPECT_FALSE(ads.useUnityAds);
  EXPECT_EQ(ads.b4Interstiti, 3);
  EXPECT_EQ(ads.AndroidInterstitialID, "ca-app/123");
  EXPECT_EQ(Prefs::GetInt("ADMOB_ON"), 1);
  // A switch that is off leaves no key at all here, while one that is on is stored as 1.
  EXPECT_FALSE(Prefs::HasKey("UNITY_ON"));
  EXPECT_EQ(Prefs::GetString("ADS_I"), "ca-app/123");
  EXPECT_EQ(Prefs::GetInt("ADS_FREQ"), 3);
  EXPECT_EQ(Prefs::GetInt("ADS_VERSION"), 5);
  PlayerData::Instance().SetIsUIGuideEndToTrue();
  // With a frequency of 3 the counter goes 1, 2 and then back to 0 on the third request.
  ads.ShowFullAds();
  ads.ShowFullAds();
  EXPECT_EQ(ads.interstitiCounter, 2);
  ads.ShowFullAds();
  EXPECT_EQ(ads.interstitiCounter, 0) << "the third request reached the frequency";

  // The next launch fetches the same text: the stored configuration comes back.
  MediationAdsController::ResetInstance();
  AdsIDGrabber::ResetInstance();
  // The stored version is 5 and so is the text's, so it is not newer. Its opposite switches and
  // its frequency of 9 are ignored in favour of the stored values.
  AdsIDGrabber::Instance().currentAdsV = Prefs::GetInt("ADS_VERSION");
  ASSERT_TRUE(AdsIDGrabber::Instance().ApplyAdsState("5;false;true;x;y;z;w;9"));
  MediationAdsController& next = MediationAdsController::Instance();
  EXPECT_TRUE(next.admobActivated);
  EXPECT_FALSE(next.useUnityAds);
  EXPECT_EQ(next.b4Interstiti, 3);
  EXPECT_EQ(next.AndroidBannerID, "ban");
}

TEST_F(AdsIDGrabberTest, FieldsReadAsTheFileMeansThem) {
  struct Case {
    const char* text;
    int frequency;
    bool interstitialOn;
  };
  // The frequency is cut to a whole number, so 2.9 gives 2. Only lower-case true switches on: TRUE
  // reads as off. An unknown word in the third field, empty ids and a trailing line break do not
  // cause a refusal.
  for (const Case& c : {Case{"1;true;false;b;i;r;u;2.9", 2, true}, Case{"1;TRUE;false;b;i;r;u;1", 1, false},
                        Case{"1;true;maybe;b;i;r;u;0", 0, true}, Case{"1;false;x;;;;;4\r\n", 4, false}}) {
    // Fresh singletons for each case, so a value left by the one before cannot satisfy the checks.
    MediationAdsController::ResetInstance();
    AdsIDGrabber::ResetInstance();
    ASSERT_TRUE(AdsIDGrabber::Instance().ApplyAdsState(c.text)) << c.text;
    EXPECT_EQ(MediationAdsController::Instance().b4Interstiti, c.frequency) << c.text;
    EXPECT_EQ(MediationAdsController::Instance().admobActivated, c.interstitialOn) << c.text;
  }
}

TEST_F(AdsIDGrabberTest, ARefusedStateChangesNothingAndItsVersionCanComeAgainMended) {
  Prefs::SetInt("ADS_VERSION", 5);
  Prefs::SetInt("ADS_FREQ", 3);
  AdsIDGrabber& grabber = AdsIDGrabber::Instance();
  grabber.currentAdsV = 5;
  // Refused in turn: an id with a space and an exclamation mark, a frequency that is too large,
  // negative or not a number, too few fields, a version in words, an empty text, a line break
  // inside a field, and an empty frequency.
  for (const char* refused : {"6;true;true;b;i;r;bad id!;2", "6;true;true;b;i;r;u;1e9", "6;true;true;b;i;r;u;-4",
                              "6;true;true;b;i;r;u;nan", "6;true;true", "six;true;true;b;i;r;u;2", "",
                              "6;true;true;b;i\n2;r;u;2", "6;true;true;b;i;r;u;"}) {
    EXPECT_FALSE(grabber.ApplyAdsState(refused)) << refused;
    EXPECT_EQ(Prefs::GetInt("ADS_VERSION"), 5) << refused;
    EXPECT_EQ(Prefs::GetInt("ADS_FREQ"), 3) << refused;
    EXPECT_FALSE(Prefs::HasKey("ADMOB_ON")) << refused;
    EXPECT_FALSE(MediationAdsController::AdsInitializedForThisGameSession) << refused;
  }
  // Version 6 is still accepted, which shows that the refused texts carrying the same number did
  // not raise the known version.
  ASSERT_TRUE(grabber.ApplyAdsState("6;true;true;b;i;r;u;2"));
  EXPECT_EQ(Prefs::GetInt("ADS_VERSION"), 6);
  EXPECT_EQ(Prefs::GetString("ADS_U"), "u");
  EXPECT_TRUE(MediationAdsController::AdsInitializedForThisGameSession);
}

TEST_F(AdsIDGrabberTest, FetchesTheStateFromItsAddressAndAppliesIt) {
  std::map<std::string, LoopbackRoute> routes;
  routes["/state.txt"].body = "2;true;false;b;i;r;u;2";
  // The error page has a body, so the test also shows that the text of a 404 reply is not taken
  // for settings.
  routes["/gone"].status = 404;
  routes["/gone"].body = "<html>gone</html>";
  LoopbackServer server(LoopbackServer::Kind::Http, routes);
  ASSERT_TRUE(server.IsRunning());
  CurlWeb web(CurlWeb::Options{{500, 2000}, {}});
  Web::SetCurrent(&web);

  // Address and switch are stored before Start, which is given nothing but the world.
  Prefs::SetString("AdsIdsLink", server.Address("/gone"));
  Prefs::SetInt("yesADS", 1);
  AdsIDGrabber::Instance().Start(world);
  RunUntilFetched();
  EXPECT_FALSE(MediationAdsController::AdsInitializedForThisGameSession);
  EXPECT_EQ(Prefs::GetInt("ADS_VERSION"), 0);
  EXPECT_FALSE(Prefs::HasKey("ADMOB_ON"));

  // The next launch.
  AdsIDGrabber::ResetInstance();
  Prefs::SetString("AdsIdsLink", server.Address("/state.txt"));
  AdsIDGrabber::Instance().Start(world);
  RunUntilFetched();
  EXPECT_TRUE(MediationAdsController::AdsInitializedForThisGameSession);
  EXPECT_EQ(Prefs::GetInt("ADS_VERSION"), 2);
  EXPECT_TRUE(MediationAdsController::Instance().admobActivated);

  // The next launch finds the server gone: the stored state still applies.
  MediationAdsController::ResetInstance();
  AdsIDGrabber::ResetInstance();
  // Cleared by hand so that the check below speaks for this launch alone; the launch before had
  // set it.
  MediationAdsController::AdsInitializedForThisGameSession = false;
  // The server is still running and answers 404. The settings stored by version 2 must then reach
  // the new controller without the session counting as initialised.
  Prefs::SetString("AdsIdsLink", server.Address("/gone"));
  AdsIDGrabber::Instance().Start(world);
  RunUntilFetched();
  EXPECT_FALSE(MediationAdsController::AdsInitializedForThisGameSession) << "nothing was received";
  EXPECT_TRUE(MediationAdsController::Instance().admobActivated);
  EXPECT_EQ(MediationAdsController::Instance().b4Interstiti, 2);
}

TEST_F(AdsIDGrabberTest, WithNoAddressNothingIsFetchedStoredOrCounted) {
  Prefs::SetInt("yesADS", 1);
  Prefs::SetInt("first_time", 2);
  // Saved first, so the file read next is a baseline that already holds both keys.
  ASSERT_TRUE(Prefs::Save());
  const std::string before = PrefsFile();
  AdsIDGrabber::Instance().Start(world);
  AdsIDGrabber::Instance().AfterTutoFinish();
  for (int frame = 0; frame < 5; ++frame) loop.Frame();
  EXPECT_FALSE(world.GetRoutines().IsRunning({}, "GetAdsState"));
  // Writes out anything changed only in memory, so the comparison of the files catches it as well.
  ASSERT_TRUE(Prefs::SaveIfDirty());
  EXPECT_EQ(PrefsFile(), before);
}
