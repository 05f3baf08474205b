#pragma once
#include <string_view>

// On the desktop the phone's services (the browser, push, sharing) are stand-ins that only
// record what they would do; this says so on screen, in the menu's short message box, so a
// player who pressed the button sees that it was heard.
namespace StandInNotice {

// Seconds a notice stays up unless it is tapped.
inline constexpr float kSeconds = 3.0f;

void Show(std::string_view text);
// "Would open …" for a link the stand-in browser recorded (its query values hidden); nothing
// when a real browser opened it.
void ShowOpened(std::string_view link);

}  // namespace StandInNotice
