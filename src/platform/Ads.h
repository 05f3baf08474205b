#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvik {

// How a rewarded video ended; only a finished one earns its reward.
enum class AdResult { Finished, Skipped, Failed };

// What an interstitial of the interstitial network tells about itself. A network may call
// these at any time, also at once from inside the call that asked, and more than once: the
// caller keeps the ones that matter.
struct InterstitialEvents {
  std::function<void()> loaded;
  std::function<void(std::string_view error)> failedToLoad;
  std::function<void()> closed;
};

// The full-screen advertisements of the phone's ad networks. The game asks; the networks
// decide whether anything is ready. Until a build installs networks the game asks a stand-in
// that has nothing to show: every interstitial fails to load and every video is unavailable,
// so every caller's "no ad" path is the one that runs.
class Ads {
 public:
  using InterstitialId = std::uint32_t;

  virtual ~Ads() = default;

  // Starts preparing an interstitial of the unit `unitId`; the id names it in later calls.
  virtual InterstitialId LoadInterstitial(std::string_view unitId, InterstitialEvents events) = 0;
  virtual bool IsInterstitialLoaded(InterstitialId id) const = 0;
  // Shows a loaded interstitial; false when it was not loaded. Its `closed` event follows.
  virtual bool ShowInterstitial(InterstitialId id) = 0;
  // Forgets an interstitial: none of its events comes any more.
  virtual void DropInterstitial(InterstitialId id) = 0;

  // The video network, started once with the game's identifier there.
  virtual void StartVideoNetwork(std::string_view gameId) = 0;
  virtual bool IsVideoReady() const = 0;
  // A full-screen video; false when none was shown.
  virtual bool ShowVideo() = 0;
  // A rewarded video at `placement`; `done` is called with the outcome (at once when there is
  // none to show).
  virtual void ShowRewardedVideo(std::string_view placement, std::function<void(AdResult)> done) = 0;
  // An advert drawn over the running game (the desktop's). A phone's networks show theirs in
  // a screen of their own while the whole game is paused, so nothing needs to wait for them.
  virtual bool Showing() const { return false; }

  static Ads& Current();
  // nullptr goes back to the stand-in. The caller keeps ownership.
  static void SetCurrent(Ads* ads);
};

}  // namespace orvik
