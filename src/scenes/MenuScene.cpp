/*
 * Assembles the menu world: templates are registered first, then a root node is created and the
 * stage, message box, rating panel and GDPR panel are hung under it.
 */
#include "scenes/MenuScene.h"

#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "race/view/CharacterTemplates.h"
#include "services/consent/GDPRController.h"
#include "services/rating/RatingPanel.h"
#include "ui/menu/BGManager.h"
#include "ui/menu/MenuModules.h"
#include "ui/modules/DialogBox.h"
#include "ui/modules/UIManager.h"

using namespace orvik;

void BuildMenuScene(World& world, std::function<void()> quit) {
  // The showcase spawns the karts the race spawns.
  RegisterCharacterTemplates(world);
  MenuModules::RegisterTemplates(world.GetPools().Get(UIModuleManager::kPoolName), quit);

  Node& scene = world.CreateNode("UIScene");
  scene.AddComponent<UIManager>();
  world.CreateNode("BGManager", &scene).AddComponent<BGManager>();
  Node& dialog = DialogBox::Build(world);
  dialog.SetParent(&scene);
  dialog.GetComponent<DialogBox>()->Init();
  RatingPanel::Build(world).SetParent(&scene);
  // `quit` is moved at its last use; moving it in the RegisterTemplates call above could leave
  // this panel with an empty callback.
  GDPRController::Build(world, std::move(quit)).SetParent(&scene);
}
