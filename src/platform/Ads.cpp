#include "platform/Ads.h"

#include "platform/Log.h"

namespace orvik {
namespace {

class NoAds final : public Ads {
 public:
  bool ShowInterstitial() override { return false; }
  bool ShowVideo() override { return false; }
  void ShowRewardedVideo(std::string_view placement, std::function<void(AdResult)> done) override {
    Log::Info("Ads: no rewarded video for ", placement);
    if (done) done(AdResult::Failed);
  }
};

Ads*& Installed() {
  static Ads* ads = nullptr;
  return ads;
}

}  // namespace

Ads& Ads::Current() {
  static NoAds none;
  Ads* ads = Installed();
  return ads ? *ads : none;
}

void Ads::SetCurrent(Ads* ads) { Installed() = ads; }

}  // namespace orvik
