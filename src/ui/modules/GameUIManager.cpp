/*
 * Puts created boxes at their parent's origin and, once the step of the ready module is done,
 * marks the interface ready and spawns the short message box.
 */
#include "ui/modules/GameUIManager.h"

#include "data/GlobalConst.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "ui/modules/DialogBox.h"

using namespace orvik;

void GameUIManager::PlaceCreatedBox(Node& box) { box.localPosition = glm::vec3(0.0f); }

void GameUIManager::AfterModuleStep(UISceneModuleType type) {
  if (type != ReadyModule()) return;
  // Set before the spawn, so the interface counts as ready even if no box comes.
  GlobalConst::IsUIReady = true;
  if (Node* dialog = spUIModules->Spawn("DialogBox", CanvasNode(ModuleCanvas::ThirdCanvas))) {
    tranDialog = dialog->Handle();
    if (DialogBox* box = dialog->GetComponent<DialogBox>()) box->Init();
  }
}
