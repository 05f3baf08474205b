#include "ui/character/CharacterModules.h"

#include "ui/character/CharacterDetailControllor.h"
#include "ui/character/TalivenZhaohuanControllor.h"
#include "ui/property/PropertyDisplayControllor.h"
#include "ui/property/StrengthControllor.h"

void CharacterModules::RegisterTemplates(orvik::Pool& uiModules) {
  PropertyDisplayControllor::RegisterTemplate(uiModules);
  StrengthControllor::RegisterTemplate(uiModules);
  CharacterDetailControllor::RegisterTemplate(uiModules);
  TalivenZhaohuanControllor::RegisterTemplate(uiModules);
}
