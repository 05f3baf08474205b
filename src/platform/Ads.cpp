#include "platform/Ads.h"

#include "platform/Log.h"

namespace orvik {
namespace {

class NoAds final : public Ads {
 public:
  // The failure is reported before the id is returned, so the caller cannot yet know the id. The
  // first id is 1.
  InterstitialId LoadInterstitial(std::string_view, InterstitialEvents events) override {
    if (events.failedToLoad) events.failedToLoad("no ad network in this build");
    return ++lastId;
  }
  bool IsInterstitialLoaded(InterstitialId) const override { return false; }
  bool ShowInterstitial(InterstitialId) override { return false; }
  void DropInterstitial(InterstitialId) override {}
  void StartVideoNetwork(std::string_view) override {}
  bool IsVideoReady() const override { return false; }
  bool ShowVideo() override { return false; }
  void ShowRewardedVideo(std::string_view placement, std::function<void(AdResult)> done) override {
    Log::Info("Ads: no rewarded video for ", placement);
    if (done) done(AdResult::Failed);
  }

 private:
  InterstitialId lastId = 0;
};

// Returns a reference to the pointer so that SetCurrent can assign through it.
Ads*& Installed() {
  static Ads* ads = nullptr;
  return ads;
}

}  // namespace

// Looks up the pointer on each call, so a reference kept from earlier does not follow a later
// SetCurrent.
Ads& Ads::Current() {
  static NoAds none;
  Ads* ads = Installed();
  return ads ? *ads : none;
}

void Ads::SetCurrent(Ads* ads) { Installed() = ads; }

}  // namespace orvik
