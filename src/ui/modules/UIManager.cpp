#include "ui/modules/UIManager.h"

#include "data/GlobalConst.h"

void UIManager::AfterModuleStep(UISceneModuleType type) {
  if (type != UISceneModuleType::LevelInfo) return;
  GlobalConst::IsReady = true;
  GlobalConst::IsUIReady = true;
}
