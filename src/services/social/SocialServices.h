#pragma once
#include <string_view>

namespace orvik {
struct ShareResult;
}

// Push registration and the social network at the start of a run, and the share button. With
// the push identifier or the share link unset they do nothing but say so once in the log.
namespace OneSignalController {
// At start-up, once.
void Start();
// A notification the player opened; the game does nothing with it.
void HandleNotificationOpened(std::string_view result);
}  // namespace OneSignalController

namespace FacebookController {
// At start-up: the social network's start and an app-activation report.
void Start();
void InitCallback(bool succeeded);
}  // namespace FacebookController

namespace QuickShareAndRate {
inline constexpr std::string_view kShareTitle = "This Kart Game is simply AMAZING! Join Me Now!";
inline constexpr std::string_view kShareDescription =
    "Remember your best childhood moments with this entertaining game, enjoy!";

void RateUs();
void OnFbShareBtnClick();
void ShareCallback(const orvik::ShareResult& result);
}  // namespace QuickShareAndRate
