#pragma once

namespace orvik {
class Pool;
}

// The counter bar, the stamina offers, the character screen and the summon dialog, as
// templates of the scene's module manager (see UISceneModuleTable for where each goes). The
// managers register them with their standard templates; a template already registered is kept.
namespace CharacterModules {
void RegisterTemplates(orvik::Pool& uiModules);
}
