#pragma once
#include <string>
#include <string_view>

#include "platform/Singleton.h"

namespace orvik {
class RandomStream;
}

// When the rating prompt comes up, and what its answers do. The prompt itself is the menu's
// RatingPanel; "Don't Ask Again" silences every trigger for good. A rating sends the player
// to the store page and feedback to the support address; with either of those unset nothing
// opens and one log line says so.
class RatingController : public orvik::SingletonBase<RatingController> {
 public:
  static constexpr std::string_view leftRatingPref = "HasLeftRatingOnGP";
  static constexpr std::string_view canAskRvw = "yes";
  static constexpr std::string_view PREF_NEVER_ASK = "NEVER";
  static constexpr std::string_view kDisablePref = "EM_RATING_REQUEST_DISABLE";
  static constexpr std::string_view kLastRequestPref = "EM_RATING_REQUEST_LAST_REQUEST_TIMESTAMP";
  static constexpr std::string_view kRequestsOfYearPref = "EM_RATING_REQUESTS_MADE_YEAR_";

  std::string ratingLink;

  RatingController();

  // Every rate button, and the triggers below once they hold.
  void ShowRatingBox();
  const std::string& GetRatingLink() const { return ratingLink; }

  // The main screen, each time it shows: about two visits in nine ask, once the player has
  // started a level from the advertised start button and has not rated.
  void OnMainScreenShown(orvik::RandomStream& random);
  // The level detail, each time it shows: after a level finished with "Next level", when ads
  // may show.
  void OnLevelDetailShown();
  // The lucky wheel's award, once collected.
  void OnWheelAwardCollected();

  // What the prompt's answer does; the panel calls it as it closes.
  void Answer(int userAction);
  // The prompt has come up: this year's count and the time of the last one.
  static void RecordRequest();

 private:
  bool loggedNoRatingLink = false;
  bool loggedNoSupportEmail = false;
};
