#pragma once
#include <string>
#include <string_view>

#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace orvik {
class World;
}

// Fetches the remote ad state once a run and hands it to MediationAdsController. A newer state
// is checked field by field and stored only once it has been applied, so a state that is
// refused can be sent again, mended, under the same version. When the fetch fails or brings a
// state that is refused, the stored state applies: that is what it is stored for. The address is a setting
// ("AdsIdsLink" in Config/Ads, or the preference of that name); while it is empty nothing is
// fetched, stored or counted.
class AdsIDGrabber : public orvik::SingletonBase<AdsIDGrabber> {
 public:
  static constexpr std::string_view canInitializeAds = "yesADS";
  static constexpr std::string_view PREF_ADS_V = "ADS_VERSION";
  static constexpr std::string_view kAddressKey = "AdsIdsLink";
  // Far more than eight short fields need.
  static constexpr std::size_t kMaxStateBytes = 4096;

  int currentAdsV = 0;

  // At the start of a run: fetches the state for a player who may see ads.
  void Start(orvik::World& world);
  // Starts the fetch; once a run: the start-up and the end of the tutorial may both ask.
  void FirstInit();
  // Started by the tutorial once its last element has been shown.
  void AfterTutoFinish();
  // Applies a fetched text; false when it was refused and nothing changed.
  bool ApplyAdsState(std::string_view text);
  // The configured address; empty when none is set.
  static std::string adsIdsLink();

 private:
  orvik::Routine GetAdsState(std::string address);
  void ApplyStoredState();

  orvik::World* world = nullptr;
  bool firstInitDone = false;
};
