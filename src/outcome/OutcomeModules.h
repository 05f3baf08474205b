#pragma once

namespace orvik {
class Pool;
}

// The race screens of this subsystem, as templates of the module pool: the race scene
// registers them before its module manager starts building.
namespace OutcomeModules {

void RegisterTemplates(orvik::Pool& uiModules);

}  // namespace OutcomeModules
