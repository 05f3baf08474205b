/*
 * Decides at start-up and at the end of the tutorial whether to fetch the remote ad state, then
 * fetches it in a routine and passes the parsed result to MediationAdsController. Start must come
 * first, because it supplies the world the routine runs in. Preferences carry the permission to
 * fetch and the last applied version from run to run, and firstInitDone keeps the callers to one
 * fetch.
 */
#include "services/ads/AdsIDGrabber.h"

#include <optional>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Web.h"
#include "platform/World.h"
#include "services/ads/MediationAdsController.h"
#include "services/ads/RemoteAdState.h"
#include "services/RemoteAddress.h"
#include "services/remote/MoreGamesData.h"

using namespace orvik;

std::string AdsIDGrabber::adsIdsLink() { return RemoteAddress(kAddressKey, "Ads"); }

void AdsIDGrabber::Start(World& inWorld) {
  world = &inWorld;
  if (adsIdsLink().empty()) {
    Log::Info("AdsIDGrabber: no remote ad-state address is set; ads stay as they are");
    return;
  }
  MediationAdsController::Instance().CountLaunch();
  const bool canInit = Prefs::HasKey(canInitializeAds);
  if (!MediationAdsController::AdsInitializedForThisGameSession && canInit) {
    FirstInit();
  } else {
    Log::Info("Oo OO oo !!! didn't enter the condition!");
    Log::Info("1- AdsInitialized ? : ", MediationAdsController::AdsInitializedForThisGameSession);
    Log::Info("2- can Init ? : ", canInit);
  }
  if (!Prefs::HasKey(MediationAdsController::firstTimeLaunch)) {
    // CountLaunch has already run, so the count is 1 in the first counted run and 2 in the second;
    // from 2 on the fetch goes ahead even without the tutorial's mark.
    Log::Info("YES, it's the first launch!");
  } else if (Prefs::GetInt(MediationAdsController::firstTimeLaunch) > 1 && !Prefs::HasKey(canInitializeAds)) {
    Log::Info("It's not the first launch; SO, Let'S ACTIVATE EVERYTHING THOUGH!");
    FirstInit();
  }
}

void AdsIDGrabber::FirstInit() {
  std::string address = adsIdsLink();
  // Returning before firstInitDone is set leaves a later call free to fetch, for instance when the
  // tutorial ends before Start has given a world.
  if (address.empty() || !world) return;
  if (firstInitDone) {
    Log::Info("AdsIDGrabber: the ad state is already being fetched in this run");
    return;
  }
  firstInitDone = true;
  if (!Prefs::HasKey(PREF_ADS_V)) Prefs::SetInt(PREF_ADS_V, 0);
  currentAdsV = Prefs::GetInt(PREF_ADS_V);
  world->GetRoutines().Start({}, "GetAdsState", GetAdsState(std::move(address)));
}

void AdsIDGrabber::AfterTutoFinish() {
  Log::Info("TUTORIAL IS FINISHED, NOW.. LET'S ACTIVATE EVERYTHING!");
  Prefs::SetInt(canInitializeAds, 1);
  FirstInit();
  if (world) MoreGamesData::Instance().AfterTutorial(*world);
}

// The address is taken by value so that the coroutine owns it across its suspensions; a reference
// could outlive the caller's string.
Routine AdsIDGrabber::GetAdsState(std::string address) {
  Prefs::SetInt(canInitializeAds, 1);
  Log::Info("STARTED GETTING ADS STATE");
  WebRequest request = Web::Current().Get(address, kMaxStateBytes);
  while (!request.IsDone()) co_await NextFrame{};
  const std::string* text = DownloadedText(request.Result());
  if (!text || !ApplyAdsState(*text)) ApplyStoredState();
}

void AdsIDGrabber::ApplyStoredState() {
  const int stored = Prefs::GetInt(PREF_ADS_V);
  // FirstInit stores 0 when no version is known, so 0 means that no newer state has been applied
  // yet and there is nothing to restore.
  if (stored <= 0) return;
  Log::Info("AdsIDGrabber: no usable remote ad state in this run; the stored one (version ", stored, ") applies");
  MediationAdsController::Instance().NormalAdsActivation();
}

bool AdsIDGrabber::ApplyAdsState(std::string_view text) {
  const RemoteAdStateText parsed = ParseRemoteAdState(text);
  if (!parsed.version) {
    Log::Warning("AdsIDGrabber: the remote ad state \"", Web::TextForLog(text), "\" is refused: ", parsed.problem);
    return false;
  }
  MediationAdsController& controller = MediationAdsController::Instance();
  // With 3 stored, a fetched 4 is applied and saved, while a 3 or a 2 brings back the stored
  // configuration. In that second case the other fields are not used, so a fault in them does not
  // refuse the text.
  if (currentAdsV < *parsed.version) {
    if (!parsed.state) {
      Log::Warning("AdsIDGrabber: the remote ad state \"", Web::TextForLog(text), "\" is refused: ", parsed.problem);
      return false;
    }
    Log::Info("Updating Ads Version ...");
    controller.ActivateRelevantAds(*parsed.state);
    // Only now: a version stored before its fields were applied would shut out a mended
    // state sent again under the same number.
    currentAdsV = *parsed.version;
    Prefs::SetInt(PREF_ADS_V, currentAdsV);
  } else {
    Log::Info("Initiaizing Current Ads Version ...");
    controller.NormalAdsActivation();
  }
  MediationAdsController::AdsInitializedForThisGameSession = true;
  return true;
}
