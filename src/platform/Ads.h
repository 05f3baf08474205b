#pragma once
#include <functional>
#include <string_view>

namespace orvik {

// How a rewarded video ended; only a finished one earns its reward.
enum class AdResult { Finished, Skipped, Failed };

// The full-screen advertisements of the phone's ad networks. The game asks; the networks
// decide whether anything is ready. Until a build installs real networks the game asks a
// stand-in that shows nothing and answers "no ad" at once, so every caller's "no ad" path is
// the one that runs on the desktop.
class Ads {
 public:
  virtual ~Ads() = default;

  // An interstitial of the interstitial network; false when none was shown.
  virtual bool ShowInterstitial() = 0;
  // A full-screen video of the video network; false when none was shown.
  virtual bool ShowVideo() = 0;
  // A rewarded video at `placement`; `done` is called once with the outcome (at once when
  // there is none to show).
  virtual void ShowRewardedVideo(std::string_view placement, std::function<void(AdResult)> done) = 0;

  static Ads& Current();
  // nullptr goes back to the stand-in. The caller keeps ownership.
  static void SetCurrent(Ads* ads);
};

}  // namespace orvik
