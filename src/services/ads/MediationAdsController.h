#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Singleton.h"
#include "services/ads/RemoteAdState.h"

// Where the screens ask for full-screen advertisements. A request counts towards the
// interstitial frequency (one ad per `b4Interstiti` requests of the run); a request that
// reaches it asks the ad networks for an interstitial, or a video when none is ready. No game
// rule depends on whether anything was shown. Which networks are on, with which identifiers,
// comes from the remote ad state (AdsIDGrabber), carried to the next run in the preferences.
class MediationAdsController : public orvik::SingletonBase<MediationAdsController> {
 public:
  static constexpr std::string_view PREF_ADMOB_ACTIVATED = "ADMOB_ON";
  static constexpr std::string_view PREF_UNITY_ACTIVATED = "UNITY_ON";
  static constexpr std::string_view PREF_ADMOB_B = "ADS_B";
  static constexpr std::string_view PREF_ADMOB_I = "ADS_I";
  static constexpr std::string_view PREF_ADMOB_R = "ADS_R";
  static constexpr std::string_view PREF_UNITY_ID = "ADS_U";
  static constexpr std::string_view PREF_ADS_FREQ = "ADS_FREQ";
  static constexpr std::string_view firstTimeLaunch = "first_time";

  // A remote ad state was received in this run.
  static inline bool AdsInitializedForThisGameSession = false;

  bool useUnityAds = false;
  bool admobActivated = false;
  std::string AndroidBannerID;
  std::string AndroidInterstitialID;
  std::string AndroidRewardedID;
  // The video network's game identifier until a remote state names one.
  std::string U_id;
  // The identifier the video network was started with; empty until it is.
  std::string unityGameId;
  int b4Interstiti = 1;
  int interstitiCounter = 0;

  MediationAdsController();

  // True when an ad was shown.
  bool ShowFullAds();
  bool ShowInterstitial() { return ShowFullAds(); }
  bool ShowVideoAd() { return ShowFullAds(); }
  // Carries no reward: the results' restart button asks for it.
  bool ShowRwVideoWR() { return ShowFullAds(); }
  // A rewarded video for the lucky wheel; `rewarded` is called with true only when it was
  // watched to the end.
  void LuckyRewardedVideo(std::function<void(bool rewarded)> rewarded);

  // Counts the launch in "first_time", up to 4.
  void CountLaunch();
  // A newer remote state, every field already checked: it becomes the configuration of the run
  // and of the next ones.
  void ActivateRelevantAds(const RemoteAdState& state);
  // The stored configuration, when the remote state brought nothing newer.
  void NormalAdsActivation();
  void ActivateAdmobAds(const std::string& Id_B, const std::string& Id_I, const std::string& Id_R);
  void RequestInterstitial();

 private:
  void StartVideoNetwork(const std::string& gameId);
};
