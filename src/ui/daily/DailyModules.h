#pragma once

namespace orvik {
class Pool;
}

// The screens that bring a player back each day (the sign-in calendar, the lucky wheel, the
// daily missions, the achievements, the conversion centre and their reward boxes), as templates
// of the scene's module manager. A template already registered is kept. Registering also
// starts the daily mission and achievement checkers, which then count for the whole run.
namespace DailyModules {
void RegisterTemplates(orvik::Pool& uiModules);
}
