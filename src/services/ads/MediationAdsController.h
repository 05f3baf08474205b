#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Ads.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "services/ads/RemoteAdState.h"

namespace orvik {
class RandomStream;
}

// Where the screens ask for full-screen advertisements. A request counts towards the
// interstitial frequency (one ad per `b4Interstiti` requests of the run); a request that
// reaches it shows an ad from one of the two networks, drawn at random, or nothing when neither
// has one ready. No game rule depends on whether anything was shown. Which networks are on,
// with which identifiers, comes from the remote ad state (AdsIDGrabber), carried to the next
// run in the preferences. Nothing is shown before the player has finished the tutorial.
//
// An interstitial is always being prepared while its network is on. The network's answers are
// taken on the next frame: one that fails waits 1 s before the next attempt, then twice as long
// after each further failure, up to a minute, so a network that fails at once cannot retry
// without end. Answers from an interstitial that has since been replaced are ignored.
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
  static constexpr float kFirstRetrySeconds = 1.0f;
  static constexpr float kMaxRetrySeconds = 60.0f;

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
  int maxWheelVideos = 5;
  int wheelVideosCounter = 0;
  int b4Interstiti = 1;
  int interstitiCounter = 0;
  // Which network a request that reaches the frequency tries first; the presentation stream
  // unless a test gives its own.
  orvik::RandomStream* random = nullptr;

  MediationAdsController();
  ~MediationAdsController();
  MediationAdsController(const MediationAdsController&) = delete;
  MediationAdsController& operator=(const MediationAdsController&) = delete;

  // AdsIDGrabber's first initialisation, which runs once a run.
  void Init();
  // Once a frame, with the frame's real time: takes the networks' answers and retries.
  void Update(float realSeconds);

  // True when an ad was shown.
  bool ShowFullAds();
  bool ShowInterstitial() { return ShowFullAds(); }
  bool ShowVideoAd() { return ShowFullAds(); }
  // Carries no reward: the results' restart button asks for it.
  bool ShowRwVideoWR() { return ShowFullAds(); }
  // A rewarded video for the lucky wheel on `screen`. `rewarded` is called once, with true
  // only when the video was watched to the end, and only while the screen is still there and
  // shown: a result that comes after the player left it is dropped. While one video is
  // showing, another call is refused (logged, never answered).
  void LuckyRewardedVideo(orvik::NodeHandle screen, std::function<void(bool rewarded)> rewarded);
  bool IsRewardedVideoShowing() const { return rewardedShow != 0; }

  // Counts the launch in "first_time", up to 4.
  void CountLaunch();
  // A newer remote state, every field already checked: it becomes the configuration of the run
  // and of the next ones.
  void ActivateRelevantAds(const RemoteAdState& state);
  // The stored configuration, when the remote state brought nothing newer.
  void NormalAdsActivation();
  void ActivateAdmobAds(const std::string& Id_B, const std::string& Id_I, const std::string& Id_R);
  void RequestInterstitial();

  // The wait before the next attempt after a failed load; negative while none is waited for.
  float SecondsUntilRetry() const { return retryIn; }
  // The wait the next failure will bring.
  float NextRetryDelay() const { return retryDelay; }
  bool IsInterstitialRequested() const { return interstitial != 0; }

 private:
  enum class Answer : std::uint8_t { None, Loaded, Failed, Closed };
  void UnRegisterToInterstitialHandlers();
  void HandleOnAdLoaded(std::uint32_t serial);
  void HandleOnAdFailedToLoad(std::uint32_t serial);
  void HandleOnAdClosed(std::uint32_t serial);
  void HandleLuckyShowResult(std::uint32_t show, orvik::AdResult result);
  void TakeInterstitialAnswer();
  bool ShowVideoIfReady();
  bool ShowLoadedInterstitial();
  void StartVideoNetwork(const std::string& gameId);
  static std::uint32_t NextSerial();

  // The interstitial being prepared or shown, as the network names it and as we do: the
  // network's ids may repeat after a reset, our serials never do.
  orvik::Ads::InterstitialId interstitial = 0;
  std::uint32_t interstitialSerial = 0;
  Answer pendingAnswer = Answer::None;
  float retryIn = -1.0f;
  float retryDelay = kFirstRetrySeconds;
  bool tutorialGateLogged = false;

  std::uint32_t rewardedShow = 0;
  orvik::NodeHandle rewardedScreen;
  std::function<void(bool)> rewardedCallback;
};
