#pragma once
#include <functional>

namespace orvik {
class Pool;
}

// The menu's screens, as templates of the module pool, and what the menu opens on arrival.
namespace MenuModules {

// `quit` is what the exit confirmation calls to end the application.
void RegisterTemplates(orvik::Pool& uiModules, std::function<void()> quit);

// The menu scene has loaded: the top bar and the main screen, then the dialog
// GlobalConst::ShowModuleType names (the level map, the level detail, the endless mode's
// news), or the sign-in reward on the main screen.
void OpenArrivalModules();

}  // namespace MenuModules
