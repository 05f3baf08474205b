#include "services/ads/MediationAdsController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/profile/PlayerData.h"
#include "platform/Ads.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

// A network the test answers for: loads wait until the test says how they went.
struct ScriptedAds : Ads {
  InterstitialId LoadInterstitial(std::string_view, InterstitialEvents events) override {
    ++loads;
    const InterstitialId id = ++lastId;
    interstitials[id] = std::move(events);
    if (failAtOnce) interstitials[id].failedToLoad("no fill");
    return id;
  }
  bool IsInterstitialLoaded(InterstitialId id) const override { return loaded.contains(id); }
  bool ShowInterstitial(InterstitialId id) override {
    if (!loaded.contains(id)) return false;
    shown.push_back("interstitial");
    return true;
  }
  void DropInterstitial(InterstitialId id) override { ++drops, loaded.erase(id); }
  void StartVideoNetwork(std::string_view) override {}
  bool IsVideoReady() const override { return videoReady; }
  bool ShowVideo() override { return shown.push_back("video"), true; }
  void ShowRewardedVideo(std::string_view, std::function<void(AdResult)> done) override {
    rewarded.push_back(std::move(done));
  }
  void Load(InterstitialId id) {
    loaded.insert({id, true});
    interstitials[id].loaded();
  }

  std::map<InterstitialId, InterstitialEvents> interstitials;
  std::map<InterstitialId, bool> loaded;
  std::vector<std::function<void(AdResult)>> rewarded;
  std::vector<std::string> shown;
  InterstitialId lastId = 0;
  int loads = 0;
  int drops = 0;
  bool failAtOnce = false;
  bool videoReady = false;
};

class MediationAdsControllerTest : public ::testing::Test {
 protected:
  MediationAdsControllerTest() {
    Files::SetDataFolder(folder.Path());
    Prefs::Reset();
    PlayerData::ResetInstance();
    MediationAdsController::ResetInstance();
    Ads::SetCurrent(&network);
    World::SetCurrent(&world);
  }
  ~MediationAdsControllerTest() override {
    MediationAdsController::ResetInstance();
    Ads::SetCurrent(nullptr);
    World::SetCurrent(nullptr);
    PlayerData::ResetInstance();
    Prefs::Reset();
    Files::SetDataFolder({});
  }
  MediationAdsController& Controller() {
    MediationAdsController& ads = MediationAdsController::Instance();
    ads.random = &draws;
    return ads;
  }

  test::TempFolder folder;
  World world;
  ScriptedAds network;
  RandomStream draws{7};
};

}  // namespace

TEST_F(MediationAdsControllerTest, AScriptedRunOfScreenRequestsShowsWhatTheScheduleSays) {
  MediationAdsController& ads = Controller();
  ads.b4Interstiti = 2;
  ads.admobActivated = true;
  ads.useUnityAds = true;
  ads.RequestInterstitial();

  // Before the tutorial has ended no request counts, whatever the networks have ready.
  network.Load(network.lastId);
  network.videoReady = true;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(ads.ShowFullAds());
  EXPECT_EQ(ads.interstitiCounter, 0);
  PlayerData::Instance().SetIsUIGuideEndToTrue();

  // Each step: the screen's request, what the networks have ready, what shows. With frequency
  // 2 every second request is a candidate; the draw picks the network tried first (seed 7
  // draws 1, 0, 0, 1, 1 for the five candidates below).
  struct Step {
    const char* screen;
    bool interstitialLoaded;
    bool videoReady;
    const char* shows;  // "" for nothing
  };
  const Step script[] = {
      {"level start", true, true, ""},
      {"endless start", true, true, "interstitial"},       // draw 1: the interstitial network
      {"main screen", false, true, ""},
      {"pause", false, true, "video"},                     // draw 0: the video network
      {"results: next level", false, false, ""},
      {"results: restart", false, false, ""},              // draw 0: neither is ready, counter reset
      {"character detail", true, false, ""},
      {"pause: restart", true, false, "interstitial"},     // draw 1
      {"level start", false, true, ""},
      {"endless start", false, true, ""},                  // draw 1: the interstitial has none, no video then
  };
  for (const Step& step : script) {
    network.shown.clear();
    network.videoReady = step.videoReady;
    if (step.interstitialLoaded) network.Load(network.lastId);
    else network.loaded.clear();
    const bool shown = ads.ShowFullAds();
    const std::string what = network.shown.empty() ? "" : network.shown.back();
    EXPECT_EQ(what, step.shows) << step.screen;
    EXPECT_EQ(shown, !what.empty()) << step.screen;
  }
  EXPECT_EQ(ads.interstitiCounter, 0);

  // With the interstitial network off, a draw of 1 turns to the video network.
  ads.admobActivated = false;
  ads.b4Interstiti = 1;
  network.videoReady = true;
  int videos = 0;
  for (int i = 0; i < 20; ++i) videos += ads.ShowFullAds();
  EXPECT_EQ(videos, 20);
  network.videoReady = false;
  EXPECT_FALSE(ads.ShowFullAds());
}

TEST_F(MediationAdsControllerTest, AFailedLoadIsRetriedOnALaterFrameAfterAWaitThatDoublesUpToAMinute) {
  network.failAtOnce = true;
  MediationAdsController& ads = Controller();
  ads.admobActivated = true;
  ads.ActivateAdmobAds("b", "i", "r");
  EXPECT_EQ(network.loads, 1) << "a failure at once is not retried from inside the call";
  EXPECT_LT(ads.SecondsUntilRetry(), 0.0f) << "nor on the same frame";

  // Ten minutes of frames at 50 a second.
  std::vector<float> waits;
  int lastLoads = network.loads;
  float sinceLoad = 0.0f;
  for (int frame = 0; frame < 30000; ++frame) {
    ads.Update(0.02f);
    sinceLoad += 0.02f;
    if (network.loads != lastLoads) {
      waits.push_back(sinceLoad);
      sinceLoad = 0.0f;
      lastLoads = network.loads;
    }
  }
  const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60, 60, 60, 60};
  ASSERT_GE(waits.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(waits[i], expected[i] + 0.02f, 0.03f) << i;
  EXPECT_EQ(network.loads, 15);

  // A load that succeeds brings the wait back to a second.
  network.failAtOnce = false;
  while (network.loads == lastLoads) ads.Update(0.02f);
  network.Load(network.lastId);
  EXPECT_EQ(ads.NextRetryDelay(), MediationAdsController::kFirstRetrySeconds);

  // Switched off by a remote state: no more attempts.
  network.failAtOnce = true;
  ads.RequestInterstitial();
  ads.Update(0.02f);
  ads.admobActivated = false;
  lastLoads = network.loads;
  for (int frame = 0; frame < 500; ++frame) ads.Update(0.02f);
  EXPECT_EQ(network.loads, lastLoads);
}

TEST_F(MediationAdsControllerTest, AnswersFromAnInterstitialThatIsNoLongerCurrentAreIgnored) {
  MediationAdsController& ads = Controller();
  ads.admobActivated = true;
  ads.RequestInterstitial();
  const Ads::InterstitialId old = network.lastId;
  ads.RequestInterstitial();
  EXPECT_EQ(network.drops, 1) << "the old one is let go";
  network.interstitials[old].failedToLoad("late");
  network.interstitials[old].closed();
  ads.Update(0.02f);
  EXPECT_LT(ads.SecondsUntilRetry(), 0.0f);
  EXPECT_EQ(network.loads, 2) << "the old one's answers start nothing";

  // The current one is shown and closed (twice, by a careless network): one new request, on
  // the next frame.
  network.Load(network.lastId);
  PlayerData::Instance().SetIsUIGuideEndToTrue();
  ads.random = nullptr;
  while (network.shown.empty()) ads.ShowFullAds();
  const Ads::InterstitialId shown = network.lastId;
  network.interstitials[shown].closed();
  network.interstitials[shown].closed();
  EXPECT_EQ(network.loads, 2);
  ads.Update(0.02f);
  ads.Update(0.02f);
  EXPECT_EQ(network.loads, 3);

  // A controller made anew (a later test, a new run) does not take answers meant for the old.
  MediationAdsController::ResetInstance();
  MediationAdsController& next = Controller();
  next.admobActivated = true;
  network.interstitials[network.lastId].failedToLoad("from the old controller");
  next.Update(0.02f);
  EXPECT_LT(next.SecondsUntilRetry(), 0.0f);
}

TEST_F(MediationAdsControllerTest, ARewardedVideoAnswersOnceAndOnlyWhileItsScreenIsShown) {
  MediationAdsController& ads = Controller();
  Node& wheel = world.CreateNode("Turnplate");
  std::vector<bool> answers;
  auto ask = [&] { ads.LuckyRewardedVideo(wheel.Handle(), [&](bool rewarded) { answers.push_back(rewarded); }); };

  ask();
  EXPECT_TRUE(ads.IsRewardedVideoShowing());
  ask();
  EXPECT_EQ(network.rewarded.size(), 1u) << "one video at a time";
  network.rewarded[0](AdResult::Finished);
  network.rewarded[0](AdResult::Finished);
  network.rewarded[0](AdResult::Skipped);
  EXPECT_EQ(answers, std::vector<bool>{true}) << "one result per show";

  ask();
  network.rewarded[1](AdResult::Skipped);
  ask();
  network.rewarded[2](AdResult::Failed);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));

  // The player closed the wheel while the video played, then the wheel was destroyed.
  ask();
  wheel.SetActive(false);
  network.rewarded[3](AdResult::Finished);
  wheel.SetActive(true);
  ask();
  const NodeHandle gone = wheel.Handle();
  world.Destroy(wheel);
  network.rewarded[4](AdResult::Finished);
  EXPECT_EQ(answers.size(), 3u) << "results for a screen that is gone are dropped";
  EXPECT_FALSE(world.IsAlive(gone));
  EXPECT_FALSE(ads.IsRewardedVideoShowing());

  // The stand-in answers at once, and a video with no ad network behind it rewards nothing.
  Ads::SetCurrent(nullptr);
  Node& again = world.CreateNode("Turnplate");
  ads.LuckyRewardedVideo(again.Handle(), [&](bool rewarded) { answers.push_back(rewarded); });
  EXPECT_EQ(answers.back(), false);
}
