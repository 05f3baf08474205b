/*
 * Raises the global ready flags after the ready module's creation step.
 */
#include "ui/modules/UIManager.h"

#include "data/GlobalConst.h"

void UIManager::AfterModuleStep(UISceneModuleType type) {
  if (type != ReadyModule()) return;
  GlobalConst::IsReady = true;
  GlobalConst::IsUIReady = true;
}
