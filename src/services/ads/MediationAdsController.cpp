/*
 * Counts ad requests, picks a network for the one that reaches the frequency, and keeps an
 * interstitial in preparation while its network is on. The configuration comes from a new remote
 * state or from the preferences the last one left, and both paths end in the same activation
 * calls. Network callbacks carry a serial number rather than a pointer, and the handlers compare
 * it with the current one. Failed and closed interstitials are noted in pendingAnswer and acted on
 * in Update, which therefore has to run regularly for loading to continue.
 */
#include "services/ads/MediationAdsController.h"

#include <algorithm>
#include <optional>

#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Web.h"
#include "platform/World.h"
#include "services/ads/AdsIDGrabber.h"

using namespace orvik;

MediationAdsController::MediationAdsController() {
  // The built-in identifiers are settings; a missing file leaves them empty, which asks the
  // networks for nothing.
  const std::optional<std::string> text = Resources::LoadText("Config/Ads");
  const std::optional<Json> document = text ? JsonText::Parse(*text, "Config/Ads") : std::nullopt;
  if (!document || !document->is_object()) {
    Log::Warning("Config/Ads is missing or unreadable: the ad networks have no built-in identifiers");
    return;
  }
  AndroidInterstitialID = JsonText::GetString(*document, "DefaultInterstitialID");
  U_id = JsonText::GetString(*document, "DefaultVideoGameID");
}

MediationAdsController::~MediationAdsController() { UnRegisterToInterstitialHandlers(); }

std::uint32_t MediationAdsController::NextSerial() {
  // Shared by every instance, so an answer addressed to an earlier controller never matches.
  static std::uint32_t serial = 0;
  // Counting starts at 1, which leaves 0 free to mean "no show" in rewardedShow and "no request"
  // in interstitialSerial.
  return ++serial;
}

void MediationAdsController::Init() { AdsIDGrabber::Instance().FirstInit(); }

bool MediationAdsController::ShowFullAds() {
  // Requests made during the tutorial return before the counter, so they do not bring the first ad
  // closer.
  if (!PlayerData::Instance().GetIsUIGuideEnd()) {
    if (!tutorialGateLogged) Log::Info("Ads stay off until the tutorial has ended");
    tutorialGateLogged = true;
    return false;
  }
  ++interstitiCounter;
  Log::Info("SHOW FULL ADS CALLER; Counter Value is : ", interstitiCounter);
  // With b4Interstiti at 3, the first two requests return false and the third goes on. The counter
  // is reset before an ad is tried, so a turn that finds nothing to show is spent and three more
  // requests are needed.
  if (interstitiCounter < b4Interstiti) return false;
  Log::Info("COUNTER IS SUPERIOR TO SEUIL! GONNA SHOW ADS NOw!");
  interstitiCounter = 0;
  RandomStream& draw = random ? *random : Device::Presentation();
  if (draw.Range(0, 2) == 0) {
    Log::Info("RANDOM NUMBER IS : 0, the video ad network is chosen");
    // On this draw the interstitial is the fallback when the video cannot be shown, provided its
    // network is on.
    if (ShowVideoIfReady()) return true;
    if (!admobActivated) return false;
  } else if (!admobActivated) {
    return ShowVideoIfReady();
  }
  return ShowLoadedInterstitial();
}

bool MediationAdsController::ShowVideoIfReady() {
  Ads& ads = Ads::Current();
  return useUnityAds && ads.IsVideoReady() && ads.ShowVideo();
}

bool MediationAdsController::ShowLoadedInterstitial() {
  Ads& ads = Ads::Current();
  if (interstitial == 0 || !ads.IsInterstitialLoaded(interstitial) || !ads.ShowInterstitial(interstitial)) return false;
  Log::Info("ADMOB Interstiti Shown!");
  return true;
}

void MediationAdsController::LuckyRewardedVideo(NodeHandle screen, std::function<void(bool rewarded)> rewarded) {
  if (rewardedShow != 0) {
    Log::Warning("A rewarded video is already showing: the new request is refused");
    return;
  }
  const std::uint32_t show = NextSerial();
  // The serial, screen and callback are stored before the network is called, so a result delivered
  // from inside that call already finds its show.
  rewardedShow = show;
  rewardedScreen = screen;
  rewardedCallback = std::move(rewarded);
  // Played whether or not the video network is on: only the result decides the reward.
  Ads::Current().ShowRewardedVideo("rewardedVideo", [show](AdResult result) {
    if (HasInstance()) Instance().HandleLuckyShowResult(show, result);
  });
}

void MediationAdsController::HandleLuckyShowResult(std::uint32_t show, AdResult result) {
  if (show != rewardedShow) {
    Log::Warning("A rewarded video's result came for a show that already has one: dropped");
    return;
  }
  // The show is closed and the callback moved out before it is called, so a callback that asks for
  // another video is not refused and does not have its new callback overwritten. A repeated result
  // fails the check above, since its serial no longer matches.
  rewardedShow = 0;
  const std::function<void(bool)> callback = std::move(rewardedCallback);
  rewardedCallback = nullptr;
  switch (result) {
    case AdResult::Failed: Log::Error("Video failed to show"); break;
    case AdResult::Skipped: Log::Warning("Video was skipped - Do NOT reward the player"); break;
    case AdResult::Finished: Log::Info("Video completed - Offer a reward to the player"); break;
  }
  const World* world = World::Current();
  const Node* screen = world ? world->Get(rewardedScreen) : nullptr;
  if (!screen || !screen->ActiveInHierarchy()) {
    Log::Info("The screen that asked for the video is gone: its result is dropped");
    return;
  }
  if (callback) callback(result == AdResult::Finished);
}

// The stored value goes 1, 2, 3, 4 over the first four calls and then stays: 3 still passes the
// test and becomes 4, but 4 does not.
void MediationAdsController::CountLaunch() {
  if (!Prefs::HasKey(firstTimeLaunch))
    Prefs::SetInt(firstTimeLaunch, 1);
  else if (const int launches = Prefs::GetInt(firstTimeLaunch); launches <= 3)
    Prefs::SetInt(firstTimeLaunch, launches + 1);
}

// A switch that is neither On nor Off matches no branch below and leaves that network's flag and
// preferences as they were.
void MediationAdsController::ActivateRelevantAds(const RemoteAdState& state) {
  b4Interstiti = state.frequency;
  Prefs::SetInt(PREF_ADS_FREQ, b4Interstiti);
  Log::Info("ADS FREQUENCY IS EQUAL TO : ", b4Interstiti);

  if (state.interstitialNetwork == AdSwitch::On) {
    Log::Info("Activating Admob Ads ...");
    admobActivated = true;
    Prefs::SetInt(PREF_ADMOB_ACTIVATED, 1);
    ActivateAdmobAds(state.bannerId, state.interstitialId, state.rewardedId);
  } else if (state.interstitialNetwork == AdSwitch::Off) {
    Prefs::DeleteKey(PREF_ADMOB_ACTIVATED);
    admobActivated = false;
    UnRegisterToInterstitialHandlers();
  }

  if (state.videoNetwork == AdSwitch::On) {
    Log::Info("Activating the video ad network ...");
    useUnityAds = true;
    Prefs::SetInt(PREF_UNITY_ACTIVATED, 1);
    // A network already started under a non-empty identifier is not started again in this run.
    if (unityGameId.empty()) {
      Prefs::SetString(PREF_UNITY_ID, state.videoGameId);
      StartVideoNetwork(state.videoGameId);
    }
  } else if (state.videoNetwork == AdSwitch::Off) {
    useUnityAds = false;
    Prefs::DeleteKey(PREF_UNITY_ACTIVATED);
  }
}

void MediationAdsController::NormalAdsActivation() {
  // The presence of the key is the switch, whatever its value: ActivateRelevantAds deletes it when
  // the network is turned off.
  if (Prefs::HasKey(PREF_ADMOB_ACTIVATED)) {
    admobActivated = true;
    ActivateAdmobAds(Prefs::GetString(PREF_ADMOB_B), Prefs::GetString(PREF_ADMOB_I), Prefs::GetString(PREF_ADMOB_R));
  }
  if (Prefs::HasKey(PREF_UNITY_ACTIVATED)) {
    useUnityAds = true;
    if (unityGameId.empty()) StartVideoNetwork(Prefs::HasKey(PREF_UNITY_ID) ? Prefs::GetString(PREF_UNITY_ID) : U_id);
  }
  if (Prefs::HasKey(PREF_ADS_FREQ)) b4Interstiti = Prefs::GetInt(PREF_ADS_FREQ);
}

void MediationAdsController::ActivateAdmobAds(const std::string& Id_B, const std::string& Id_I,
                                                const std::string& Id_R) {
  Prefs::SetString(PREF_ADMOB_B, Id_B);
  Prefs::SetString(PREF_ADMOB_I, Id_I);
  Prefs::SetString(PREF_ADMOB_R, Id_R);
  // Unit identifiers name the publisher's ad slots, not the player; they are still remote text.
  Log::Info("ADMOB BANNER: ", Web::TextForLog(Id_B));
  Log::Info("ADMOB INTERS: ", Web::TextForLog(Id_I));
  Log::Info("ADMOB REWARD: ", Web::TextForLog(Id_R));
  AndroidBannerID = Id_B;
  AndroidInterstitialID = Id_I;
  AndroidRewardedID = Id_R;
  RequestInterstitial();
}

void MediationAdsController::RequestInterstitial() {
  // Clearing the old request first also cancels a waiting retry and an answer not yet taken, so
  // neither can act on the new request.
  UnRegisterToInterstitialHandlers();
  const std::uint32_t serial = NextSerial();
  // Set before LoadInterstitial, because a callback made from inside that call must already match
  // the current serial.
  interstitialSerial = serial;
  Log::Info("ADMOB INTERSTITI ADS REQUESTED, ID: ", Web::TextForLog(AndroidInterstitialID));
  InterstitialEvents events;
  events.loaded = [serial] {
    if (HasInstance()) Instance().HandleOnAdLoaded(serial);
  };
  events.failedToLoad = [serial](std::string_view error) {
    Log::Warning("ADMOB interstitial failed to load: ", Web::TextForLog(error));
    if (HasInstance()) Instance().HandleOnAdFailedToLoad(serial);
  };
  events.closed = [serial] {
    if (HasInstance()) Instance().HandleOnAdClosed(serial);
  };
  const Ads::InterstitialId id = Ads::Current().LoadInterstitial(AndroidInterstitialID, std::move(events));
  // An answer given from inside the call above is already waiting for the next frame.
  if (serial == interstitialSerial) interstitial = id;
}

// Leaves retryDelay alone on purpose: each attempt passes through here, and resetting it would
// stop the wait from growing. A successful load is what resets it.
void MediationAdsController::UnRegisterToInterstitialHandlers() {
  if (interstitial != 0) Ads::Current().DropInterstitial(interstitial);
  interstitial = 0;
  interstitialSerial = 0;
  pendingAnswer = Answer::None;
  retryIn = -1.0f;
}

void MediationAdsController::HandleOnAdLoaded(std::uint32_t serial) {
  if (serial != interstitialSerial) return;
  retryDelay = kFirstRetrySeconds;
}

void MediationAdsController::HandleOnAdFailedToLoad(std::uint32_t serial) {
  if (serial != interstitialSerial) {
    Log::Info("An answer from an interstitial that is no longer the current one is ignored");
    return;
  }
  // Only noted here, since dropping or requesting an interstitial from inside the network's own
  // callback would change the request while it is being reported on.
  pendingAnswer = Answer::Failed;
}

void MediationAdsController::HandleOnAdClosed(std::uint32_t serial) {
  if (serial != interstitialSerial) {
    Log::Info("An answer from an interstitial that is no longer the current one is ignored");
    return;
  }
  // A failure noted earlier is kept: replacing it with Closed would request the next ad at once
  // and skip the retry wait.
  if (pendingAnswer == Answer::None) pendingAnswer = Answer::Closed;
}

void MediationAdsController::Update(float realSeconds) {
  // The countdown runs before the answers are taken, so a wait set in this call is first shortened
  // by the next frame's time.
  if (retryIn >= 0.0f) {
    retryIn -= realSeconds;
    if (retryIn <= 0.0f) {
      retryIn = -1.0f;
      if (admobActivated) RequestInterstitial();
    }
  }
  TakeInterstitialAnswer();
}

void MediationAdsController::TakeInterstitialAnswer() {
  const Answer answer = pendingAnswer;
  // Cleared before acting, because RequestInterstitial may receive a new answer from inside the
  // load call, and clearing afterwards would lose it.
  pendingAnswer = Answer::None;
  if (answer == Answer::Failed) {
    UnRegisterToInterstitialHandlers();
    // Must follow the call above, which sets retryIn to -1.
    retryIn = retryDelay;
    Log::Info("The next interstitial is asked for in ", retryIn, " s");
    // Repeated failures wait 1, 2, 4, 8, 16 and 32 s, then 60 s, as the doubled 64 is capped.
    retryDelay = std::min(retryDelay * 2.0f, kMaxRetrySeconds);
  } else if (answer == Answer::Closed) {
    // The next one is prepared while the player plays on.
    if (admobActivated) RequestInterstitial();
    else UnRegisterToInterstitialHandlers();
  }
}

void MediationAdsController::StartVideoNetwork(const std::string& gameId) {
  // Recording the identifier is what marks the network as started for the checks on unityGameId.
  unityGameId = gameId;
  Log::Info("The video ad network starts with game ", Web::TextForLog(gameId));
  Ads::Current().StartVideoNetwork(gameId);
}
