#pragma once

namespace orvik {
class Pool;
}

// The screens that bring a player back each day (the sign-in calendar, the lucky wheel and their reward boxes), as
// templates of the scene's module manager. A template already registered is kept.
namespace DailyModules {
void RegisterTemplates(orvik::Pool& uiModules);
}
