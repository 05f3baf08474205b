#include "services/ads/MediationAdsController.h"

#include "platform/Ads.h"
#include "platform/Log.h"

using namespace orvik;

bool MediationAdsController::ShowFullAds() {
  ++interstitiCounter;
  Log::Info("SHOW FULL ADS CALLER; Counter Value is : ", interstitiCounter);
  if (interstitiCounter < b4Interstiti) return false;
  interstitiCounter = 0;
  Ads& ads = Ads::Current();
  return ads.ShowInterstitial() || ads.ShowVideo();
}

void MediationAdsController::LuckyRewardedVideo(std::function<void(bool rewarded)> rewarded) {
  Ads::Current().ShowRewardedVideo("rewardedVideo", [rewarded = std::move(rewarded)](AdResult result) {
    if (result == AdResult::Failed) Log::Error("Video failed to show");
    if (result == AdResult::Skipped) Log::Warning("Video was skipped - Do NOT reward the player");
    if (rewarded) rewarded(result == AdResult::Finished);
  });
}
