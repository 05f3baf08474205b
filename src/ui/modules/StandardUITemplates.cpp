/*
 * Registers the builders for shared interface nodes with a pool: first the three listed here, then
 * those of the character, daily and guide modules.
 */
#include "ui/modules/StandardUITemplates.h"

#include "platform/Pool.h"
#include "ui/character/CharacterModules.h"
#include "ui/daily/DailyModules.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/menu/BGManager.h"
#include "ui/modules/DialogBox.h"
#include "ui/modules/TranslucentUIMaskManager.h"

using namespace orvik;

void RegisterStandardUITemplates(Pool& pool) {
  const struct {
    const char* name;
    Pool::Builder build;
  } templates[] = {
      {"TranslucentUIMask", [](World& world) -> Node& { return TranslucentUIMaskManager::Build(world); }},
      {"DialogBox", [](World& world) -> Node& { return DialogBox::Build(world); }},
      {"MainBg", [](World& world) -> Node& { return BGManager::Build(world); }},
  };
  // A second call on the same pool finds these three names taken and does not register them again.
  for (const auto& entry : templates)
    if (!pool.HasTemplate(entry.name)) pool.RegisterTemplate(entry.name, entry.build);
  CharacterModules::RegisterTemplates(pool);
  DailyModules::RegisterTemplates(pool);
  if (!pool.HasTemplate("UIGuide")) UIGuideControllor::RegisterTemplate(pool);
}
