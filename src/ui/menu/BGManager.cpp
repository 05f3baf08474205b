#include "ui/menu/BGManager.h"

#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UI.h"
#include "platform/UICanvas.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "ui/modules/StandardUITemplates.h"
#include "ui/modules/TranslucentUIMaskManager.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

Node& BGManager::Build(World& world) {
  Node& root = world.CreateNode("MainBg");
  root.AddComponent<UICanvas>().sortingOrder = -100;  // behind every page
  auto& picture = root.AddComponent<UISprite>("bg_image");
  picture.size = InterfaceSpace::kReferenceSize;
  if (const UI* ui = UI::Current()) {
    const glm::vec2 screen = ui->Space().screenSize;
    const float cover = TranslucentUIMaskManager::ScreenScale(screen.y > 0 ? screen.x / screen.y : 0.0f);
    root.localScale = glm::vec3(cover, cover, 1.0f);
  }
  return root;
}

void BGManager::InitBG() {
  spUIModules = &GetWorld().GetPools().Get(UIModuleManager::kPoolName);
  RegisterStandardUITemplates(*spUIModules);
  if (Node* background = CreateBg("MainBg")) {
    tranMainBg = background->Handle();
    background->SetActive(true);
  }
}

Node* BGManager::CreateBg(std::string_view templateName) {
  return spUIModules ? spUIModules->Spawn(templateName, &GetNode()) : nullptr;
}

void BGManager::Show() {
  if (Node* background = GetWorld().Get(tranMainBg)) background->SetActive(true);
}

void BGManager::Hide() {
  if (Node* background = GetWorld().Get(tranMainBg)) background->SetActive(false);
}
