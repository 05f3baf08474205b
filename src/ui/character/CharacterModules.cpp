/*
 * Registers four interface templates from one table that pairs each pool name with a static
 * registration function.
 */
#include "ui/character/CharacterModules.h"

#include "platform/Pool.h"

#include "ui/character/CharacterDetailControllor.h"
#include "ui/character/TalivenZhaohuanControllor.h"
#include "ui/property/PropertyDisplayControllor.h"
#include "ui/property/StrengthControllor.h"

void CharacterModules::RegisterTemplates(orvik::Pool& uiModules) {
  const struct {
    const char* name;
    void (*registerTemplate)(orvik::Pool&);
  } modules[] = {
      {"PropertyDisplay", PropertyDisplayControllor::RegisterTemplate},
      {"Strength", StrengthControllor::RegisterTemplate},
      {"CharacterDetail", CharacterDetailControllor::RegisterTemplate},
      {"TalivenZhaohuan", TalivenZhaohuanControllor::RegisterTemplate},
  };
  // The table's name must match the one the function registers under, or this check would miss a
  // template that is already there.
  for (const auto& module : modules)
    if (!uiModules.HasTemplate(module.name)) module.registerTemplate(uiModules);
}
