#include "services/ads/MediationAdsController.h"

#include <gtest/gtest.h>

#include "platform/Ads.h"

using namespace orvik;

namespace {

struct CountingAds : Ads {
  bool ShowInterstitial() override { return ++interstitials, ready; }
  bool ShowVideo() override { return ++videos, false; }
  void ShowRewardedVideo(std::string_view, std::function<void(AdResult)> done) override { done(result); }
  int interstitials = 0;
  int videos = 0;
  bool ready = true;
  AdResult result = AdResult::Finished;
};

class MediationAdsControllerTest : public ::testing::Test {
 protected:
  MediationAdsControllerTest() { MediationAdsController::ResetInstance(); }
  ~MediationAdsControllerTest() override {
    Ads::SetCurrent(nullptr);
    MediationAdsController::ResetInstance();
  }
};

TEST_F(MediationAdsControllerTest, TheStandInShowsNothingAndRewardsNothing) {
  MediationAdsController& ads = MediationAdsController::Instance();
  EXPECT_FALSE(ads.ShowFullAds());
  int answers = 0;
  ads.LuckyRewardedVideo([&](bool rewarded) {
    ++answers;
    EXPECT_FALSE(rewarded);
  });
  EXPECT_EQ(answers, 1) << "answered at once";
}

TEST_F(MediationAdsControllerTest, EveryNthRequestAsksForAnInterstitialThenAVideo) {
  CountingAds network;
  Ads::SetCurrent(&network);
  MediationAdsController& ads = MediationAdsController::Instance();
  ads.b4Interstiti = 3;
  EXPECT_FALSE(ads.ShowInterstitial());
  EXPECT_FALSE(ads.ShowVideoAd());
  EXPECT_TRUE(ads.ShowRwVideoWR());
  EXPECT_EQ(network.interstitials, 1);
  network.ready = false;
  for (int i = 0; i < 3; ++i) ads.ShowFullAds();
  EXPECT_EQ(network.videos, 1) << "no interstitial ready: a video instead";
  network.result = AdResult::Skipped;
  bool rewarded = true;
  ads.LuckyRewardedVideo([&](bool watched) { rewarded = watched; });
  EXPECT_FALSE(rewarded);
}

}  // namespace
