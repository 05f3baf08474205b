/*
 * Builds a scene's modules from pool templates and moves the focus between them. Start prepares
 * the pool, the canvases and the input camera, then a routine walks the module table's creation
 * order and stores each controller and node handle under the type's number. ShowModule and
 * HideModule share curBoxType: showing saves the old value in the box's preBoxType, hiding
 * restores it, and both then re-apply the input layer and backdrop. A static array holds one live
 * manager for the menu and one for the race.
 */
#include "ui/modules/UIModuleManager.h"

#include <algorithm>

#include "data/GlobalConst.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UICanvas.h"
#include "platform/UIInputCamera.h"
#include "platform/World.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/EventLayerController.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/StandardUITemplates.h"
#include "ui/modules/TranslucentUIMaskManager.h"
#include "ui/modules/UIBoxBase.h"

using namespace orvik;

namespace {

std::size_t Index(UISceneModuleType type) { return static_cast<std::size_t>(type); }
// Guards the lookups that take a type from outside, since Index alone would turn a negative value
// into a huge array position.
bool Valid(UISceneModuleType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value < UISceneModuleTable::kModuleCount;
}

void SetLayer(Node& node, int layer) {
  node.layer = layer;
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node* child = node.Child(i)) SetLayer(*child, layer);
}

}  // namespace

// When both slots are filled, GlobalConst::SceneName decides; otherwise the filled one is returned
// whatever the scene name says.
UIModuleManager* CurrentUIManager() {
  UIModuleManager* menu = UIModuleManager::OfScene(false);
  UIModuleManager* race = UIModuleManager::OfScene(true);
  if (GlobalConst::SceneName == SceneType::GameScene) return race ? race : menu;
  return menu ? menu : race;
}

void UIModuleManager::Awake() { sceneManagers[IsRaceScene()] = this; }

void UIModuleManager::OnDestroy() {
  // A newer manager of the same scene may have taken the slot already, and clearing it then would
  // lose the live one.
  if (sceneManagers[IsRaceScene()] == this) sceneManagers[IsRaceScene()] = nullptr;
}

// The order matters: the routine spawns from spUIModules and parents boxes to the canvases, so
// both must be set before it runs.
void UIModuleManager::Start() {
  FirstStart();
  spUIModules = &GetWorld().GetPools().Get(kPoolName);
  RegisterStandardUITemplates(*spUIModules);
  EnsureCanvases();
  EnsureEventLayerController();
  StartRoutine("UIBoxInit", UIBoxInit());
  if (EventLayerController* controller = EventLayerController::Instance()) controller->Init();
}

void UIModuleManager::FirstStart() {
  if (!GlobalConst::FirstIn) return;
  GlobalConst::FirstIn = false;
  GlobalConst::SceneName = IsRaceScene() ? SceneType::GameScene : SceneType::UIScene;
  // The process-wide objects of the services and the loading screen come with their own
  // builds; a build without them starts without them.
  Pool& pool = GetWorld().GetPools().Get(kPoolName);
  for (const char* name : {"UIScene/PlatformSetting", "UIScene/LoadingPage"}) {
    if (!pool.HasTemplate(name)) {
      Log::Info("UI: no ", name, " in this build");
      continue;
    }
    Node* made = pool.Spawn(name);
    if (!made) continue;
    GetWorld().DontDestroyOnLoad(*made);
    // The first scene was built before the page existed: the page hands it over as it
    // hands over every scene after it.
    if (LoadingPage* page = made->GetComponent<LoadingPage>()) page->InitScene();
  }
}

void UIModuleManager::EnsureCanvases() {
  NodeHandle* slots[] = {&UICanvas, &FirstCanvas, &SecondCanvas, &ThirdCanvas};
  const char* names[] = {"UICanvas", "FirstCanvas", "SecondCanvas", "ThirdCanvas"};
  for (int i = 0; i < 4; ++i) {
    if (GetWorld().IsAlive(*slots[i])) continue;
    Node* node = GetWorld().Find(names[i]);
    if (!node) node = &GetWorld().CreateNode(names[i], &GetNode());
    // The qualified name is needed because the member UICanvas hides the type. Only a canvas added
    // here gets order i, from 0 to 3; one found on the node keeps its own.
    if (!node->GetComponent<orvik::UICanvas>()) node->AddComponent<orvik::UICanvas>().sortingOrder = i;
    *slots[i] = node->Handle();
  }
}

void UIModuleManager::EnsureEventLayerController() {
  if (EventLayerController::Instance()) return;
  Node& camera = GetWorld().CreateNode("UICamera", &GetNode());
  camera.AddComponent<UIInputCamera>();
  camera.AddComponent<EventLayerController>();
}

void UIModuleManager::OnEnable() {
  PublicSceneObject& service = PublicSceneObject::Instance();
  service.ClearAndroidBackKeyEvent();
  backKeyHandler = service.AddAndroidBackKeyEvent([this] { AndroidBackOnClick(); });
}

void UIModuleManager::OnDisable() {
  // A manager that is gone must not be called by the next back key.
  if (PublicSceneObject* service = PublicSceneObject::Existing())
    service->RemoveAndroidBackKeyEvent(backKeyHandler);
}

Node* UIModuleManager::CanvasNode(ModuleCanvas canvas) const {
  switch (canvas) {
    case ModuleCanvas::UICanvas: return GetWorld().Get(UICanvas);
    case ModuleCanvas::FirstCanvas: return GetWorld().Get(FirstCanvas);
    case ModuleCanvas::SecondCanvas: return GetWorld().Get(SecondCanvas);
    case ModuleCanvas::ThirdCanvas: return GetWorld().Get(ThirdCanvas);
    case ModuleCanvas::None: break;
  }
  return nullptr;
}

// The name must match the one given to StartRoutine in Start and to StopRoutine in StopCreating.
bool UIModuleManager::IsCreating() const { return IsRoutineRunning("UIBoxInit"); }

float UIModuleManager::ReadyProgress() const {
  const auto order = UISceneModuleTable::CreationOrder(IsRaceScene());
  const auto ready = std::find(order.begin(), order.end(), ReadyModule());
  // LevelInfo is sixth in the menu order, so three finished steps give 3 / 6 = 0.5. A ready module
  // absent from the order would count as one step past the end, and the value would stay below 1.
  const int steps = static_cast<int>(ready - order.begin()) + 1;
  return std::min(1.0f, static_cast<float>(creationSteps) / static_cast<float>(steps));
}

Routine UIModuleManager::UIBoxInit() {
  curBoxType = FirstModule();
  co_await NextFrame{};
  if (Node* mask = spUIModules->Spawn("TranslucentUIMask", &GetNode())) {
    tranUIMask = mask->Handle();
    if (auto* backdrop = mask->GetComponent<TranslucentUIMaskManager>()) backdrop->Init();
  }
  co_await NextFrame{};
  const bool race = IsRaceScene();
  for (UISceneModuleType type : UISceneModuleTable::CreationOrder(race)) {
    const UISceneModuleInfo& info = UISceneModuleTable::Get(type);
    const bool created = CreateModule(type, race ? info.race : info.menu);
    // Steps count, and AfterModuleStep runs, even for a module this build lacks; otherwise a
    // missing ready module would leave the progress short of 1 and the scene never marked ready.
    ++creationSteps;
    AfterModuleStep(type);
    // These two are built in one step.
    if (created && type != UISceneModuleType::HistoricHuaFeiDisplay) co_await NextFrame{};
  }
}

bool UIModuleManager::CreateModule(UISceneModuleType type, const ModuleBox& box) {
  const std::string_view name = UISceneModuleTable::Name(type);
  if (!spUIModules->HasTemplate(name)) {
    Log::Info("UI: module ", name, " has no box in this build");
    return false;
  }
  Node* node = CreateUIBox(name, CanvasNode(box.canvas));
  if (!node) return false;
  UIBoxBase* controller = node->GetComponent<UIBoxBase>();
  if (!controller) controller = node->GetComponentInChildren<UIBoxBase>(true);
  if (!controller) {
    Log::Error("UI: template ", name, " has no module controller; left out");
    GetWorld().Destroy(*node);
    return false;
  }
  SetLayer(*node, UISceneModuleTable::ContentLayer(type));
  auto* canvas = node->GetComponent<orvik::UICanvas>();
  if (!canvas) canvas = &node->AddComponent<orvik::UICanvas>();
  canvas->sortingOrder = UISceneModuleTable::ModuleSortingOrder(type, box.canvas);
  // Stored before Init, so that GetBox already finds the module if its Init asks for it.
  boxes[Index(type)] = controller;
  boxNodes[Index(type)] = node->Handle();
  controller->Init();
  return true;
}

Node* UIModuleManager::CreateUIBox(std::string_view templateName, Node* parentTran) {
  Node* node = spUIModules ? spUIModules->Spawn(templateName, parentTran) : nullptr;
  if (!node) return nullptr;
  PlaceCreatedBox(*node);
  node->SetActive(false);
  return node;
}

UIBoxBase* UIModuleManager::GetBox(UISceneModuleType type) const {
  // The stored pointer is raw, so the node's handle decides whether it may still be used.
  if (!Valid(type) || !GetWorld().IsAlive(boxNodes[Index(type)])) return nullptr;
  return boxes[Index(type)];
}

Node* UIModuleManager::GetBoxNode(UISceneModuleType type) const {
  return Valid(type) ? GetWorld().Get(boxNodes[Index(type)]) : nullptr;
}

bool UIModuleManager::IsCovered(const Node& node) const {
  const NodeHandle current = boxNodes[Index(curBoxType)];
  const NodeHandle bar = boxNodes[Index(UISceneModuleType::PropertyDisplay)];
  // The nearest box above the node decides. With LevelSelect current, a button inside
  // MainInterface climbs to that box, which is neither current nor the bar, and counts as covered;
  // a node under no box does not.
  for (const Node* up = &node; up; up = up->Parent()) {
    const NodeHandle handle = up->Handle();
    if (handle == current || handle == bar) return false;
    if (std::find(boxNodes.begin(), boxNodes.end(), handle) != boxNodes.end()) return true;
  }
  return false;
}

void UIModuleManager::ApplyLayerAndBackdrop() {
  if (EventLayerController* controller = EventLayerController::Instance())
    controller->SetEventLayer(curBoxType);
  if (TranslucentUIMaskManager* backdrop = TranslucentUIMaskManager::Instance())
    backdrop->Show(curBoxType, kBackdropFade);
}

void UIModuleManager::ShowModule(UISceneModuleType boxType) {
  UIBoxBase* box = GetBox(boxType);

  // The counter bar shows over whatever is current without taking its place.
  if (boxType == UISceneModuleType::PropertyDisplay) {
    if (box) box->Show();
    return;
  }
  // Making a module without a box current would leave the back key and the focus with
  // nothing to reach, so the interface stays as it is.
  if (!box) {
    Log::Warning("UI: module ", UISceneModuleTable::Name(boxType), " (",
                 static_cast<std::int32_t>(boxType), ") has no box in this scene; nothing changes");
    return;
  }
  // Shown again while current, a module keeps the one it covered: closing it must not leave
  // it current under itself.
  if (boxType != curBoxType) box->preBoxType = curBoxType;
  // Set before the next call, which reads it to choose the layer and the backdrop.
  curBoxType = boxType;
  ApplyLayerAndBackdrop();
  box->Show();
}

// For modules other than the bar this moves only the focus and leaves the box's visibility alone.
// A type without a box changes no focus, but the layer and backdrop are still applied.
void UIModuleManager::HideModule(UISceneModuleType boxType) {
  UIBoxBase* box = GetBox(boxType);
  if (boxType == UISceneModuleType::PropertyDisplay) {
    // The bar's Hide calls back here by the module contract: when that call comes (or the
    // bar closed itself), the bar is already closing and only the layer is re-applied.
    if (box && !box->hideUnderway) box->Hide();
  } else if (box && boxType != UISceneModuleType::MainInterface) {
    curBoxType = box->preBoxType;
  }
  // Cleared so that a later close of the bar is not taken for one still running.
  if (box) box->hideUnderway = false;
  ApplyLayerAndBackdrop();
}

void UIModuleManager::AndroidBackOnClick() {
  if (curBoxType == UISceneModuleType::PropertyDisplay) return;
  if (UIBoxBase* box = GetBox(curBoxType)) box->Back();
}
