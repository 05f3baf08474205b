#include "ui/menu/CharacterScreens.h"

#include "ui/modules/UIModuleManager.h"

namespace CharacterScreens {

void OpenDetail(int /*modelIndex*/) {
  if (UIModuleManager* manager = UIModuleManager::OfScene(false)) manager->ShowModule(UISceneModuleType::CharacterDetail);
}

void OpenUnlock(int /*stateId*/) {
  if (UIModuleManager* manager = UIModuleManager::OfScene(false)) manager->ShowModule(UISceneModuleType::TalivenZhaohuan);
}

}  // namespace CharacterScreens
