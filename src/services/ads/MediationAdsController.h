#pragma once
#include <functional>

#include "platform/Singleton.h"

// Where the screens ask for full-screen advertisements. A request counts towards the
// interstitial frequency (one ad per `b4Interstiti` requests of the run); a request that
// reaches it asks the ad networks for an interstitial, or a video when none is ready. No game
// rule depends on whether anything was shown.
class MediationAdsController : public orvik::SingletonBase<MediationAdsController> {
 public:
  int b4Interstiti = 1;
  int interstitiCounter = 0;

  // True when an ad was shown.
  bool ShowFullAds();
  bool ShowInterstitial() { return ShowFullAds(); }
  bool ShowVideoAd() { return ShowFullAds(); }
  // Carries no reward: the results' restart button asks for it.
  bool ShowRwVideoWR() { return ShowFullAds(); }
  // A rewarded video for the lucky wheel; `rewarded` is called with true only when it was
  // watched to the end.
  void LuckyRewardedVideo(std::function<void(bool rewarded)> rewarded);
};
