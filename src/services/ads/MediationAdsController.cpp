#include "services/ads/MediationAdsController.h"

#include <optional>

#include "platform/Ads.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Web.h"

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

void MediationAdsController::CountLaunch() {
  if (!Prefs::HasKey(firstTimeLaunch))
    Prefs::SetInt(firstTimeLaunch, 1);
  else if (const int launches = Prefs::GetInt(firstTimeLaunch); launches <= 3)
    Prefs::SetInt(firstTimeLaunch, launches + 1);
}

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
  }

  if (state.videoNetwork == AdSwitch::On) {
    Log::Info("Activating the video ad network ...");
    useUnityAds = true;
    Prefs::SetInt(PREF_UNITY_ACTIVATED, 1);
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
  Log::Info("ADMOB INTERSTITI ADS REQUESTED, ID: ", Web::TextForLog(AndroidInterstitialID));
}

void MediationAdsController::StartVideoNetwork(const std::string& gameId) {
  unityGameId = gameId;
  Log::Info("The video ad network starts with game ", Web::TextForLog(gameId));
}
