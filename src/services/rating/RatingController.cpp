/*
 * Decides when the rating prompt opens and carries out its answer. The triggers test their own
 * conditions and then call ShowRatingBox, which applies the refusal check they share; the panel
 * reports back through RecordRequest when it opens and Answer when it closes. The store link is
 * read once, at construction, but the support address at each feedback answer.
 */
#include "services/rating/RatingController.h"

#include "platform/Browser.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "services/ServiceSettings.h"
#include "services/StandInNotice.h"
#include "services/ads/AdsIDGrabber.h"
#include "services/bridge/PlatformSetting.h"
#include "services/rating/RatingPanel.h"
#include "services/rating/RequestForRating.h"

using namespace orvik;

RatingController::RatingController() : ratingLink(ServiceSettings::Get(ServiceSettings::kRatingLink)) {}

void RatingController::ShowRatingBox() {
  // Checked here because the level detail and wheel triggers do not look at this key themselves.
  if (Prefs::HasKey(PREF_NEVER_ASK)) return;
  RatingPanel* panel = RatingPanel::Instance();
  if (!panel) return;
  Log::Info("RATING DIALOG SPAWNED!");
  panel->RatingMangao();
}

void RatingController::OnMainScreenShown(RandomStream& random) {
  if (Prefs::HasKey(leftRatingPref) || !Prefs::HasKey(canAskRvw) || Prefs::HasKey(PREF_NEVER_ASK)) return;
  // One of the nine values 1 to 9, and two of them ask.
  const int draw = random.Range(1, 10);
  if (draw >= 8) ShowRatingBox();
}

void RatingController::OnLevelDetailShown() {
  if (PlatformSetting::Instance().finishedLevel && Prefs::HasKey(AdsIDGrabber::canInitializeAds)) ShowRatingBox();
}

void RatingController::OnWheelAwardCollected() {
  if (!Prefs::HasKey(leftRatingPref)) ShowRatingBox();
}

void RatingController::RecordRequest() {
  // The year is part of the key, so each year has its own count: in 2031 it ends in "YEAR_2031".
  const std::string year = std::string(kRequestsOfYearPref) + std::to_string(Device::Now().year);
  Prefs::SetInt(year, Prefs::GetInt(year) + 1);
  Prefs::SetString(kLastRequestPref, std::to_string(Device::Now().unixSeconds));
}

void RatingController::Answer(int userAction) {
  // A number ActionOf does not know becomes Postpone, which does nothing.
  switch (RequestForRating::ActionOf(userAction)) {
    case RequestForRating::UserAction::Rate:
      if (ratingLink.empty()) {
        // The flag limits this warning to one per controller, however often the player rates.
        if (!loggedNoRatingLink) Log::Warning("RatingController: no store page is set; rating opens nothing");
        loggedNoRatingLink = true;
      } else if (Browser::Current().Open(ratingLink)) {
        StandInNotice::ShowOpened(ratingLink);
      }
      break;
    case RequestForRating::UserAction::Feedback: {
      const std::string email = ServiceSettings::Get(ServiceSettings::kSupportEmail);
      if (email.empty()) {
        if (!loggedNoSupportEmail) Log::Warning("RatingController: no support address is set; feedback opens nothing");
        loggedNoSupportEmail = true;
      } else if (Browser::Current().Open("mailto:" + email)) {
        StandInNotice::ShowOpened("mailto:" + email);
      }
      break;
    }
    case RequestForRating::UserAction::Refuse:
      // ShowRatingBox tests only that this key exists; saving at once keeps the refusal beyond
      // this run.
      Prefs::SetInt(PREF_NEVER_ASK, 1);
      Prefs::SetInt(kDisablePref, -1);
      Prefs::Save();
      break;
    case RequestForRating::UserAction::Postpone: break;
  }
}
