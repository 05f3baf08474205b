/*
 * Each function opens one character screen: it looks up the scene's module manager, hands the
 * screen its character, then asks the manager to show it, so the data is set before the page
 * appears. Without a manager nothing happens at all.
 */
#include "ui/menu/CharacterScreens.h"

#include "ui/character/CharacterDetailControllor.h"
#include "ui/character/TalivenZhaohuanControllor.h"
#include "ui/menu/MenuDialog.h"
#include "ui/modules/UIModuleManager.h"

namespace CharacterScreens {

void OpenDetail(int modelIndex) {
  UIModuleManager* manager = UIModuleManager::OfScene(false);
  if (!manager) return;
  if (CharacterDetailControllor* detail = CharacterDetailControllor::Instance()) detail->SetModelIndex(modelIndex);
  manager->ShowModule(UISceneModuleType::CharacterDetail);
}

void OpenUnlock(int stateId) {
  UIModuleManager* manager = UIModuleManager::OfScene(false);
  if (!manager) return;
  if (auto* summon = MenuModule<TalivenZhaohuanControllor>(UISceneModuleType::TalivenZhaohuan)) summon->InitData(stateId);
  manager->ShowModule(UISceneModuleType::TalivenZhaohuan);
}

}  // namespace CharacterScreens
