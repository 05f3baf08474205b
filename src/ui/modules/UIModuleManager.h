#pragma once
#include <array>
#include <string_view>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/UISceneModuleTable.h"

namespace orvik {
class Node;
class Pool;
}  // namespace orvik

class UIBoxBase;

// What the menu's and the race's module managers share: every screen is a module made once
// from its template when the scene starts (one a frame), kept hidden and shown on demand. The
// current module has the input layer and the backdrop; each shown module remembers the one
// it covered and hands the focus back when it closes; the back key goes to the current one.
class UIModuleManager : public orvik::Component {
 public:
  static constexpr const char* kPoolName = "UIModulesPool";
  static constexpr float kBackdropFade = 0.3f;

  orvik::NodeHandle UICanvas;
  orvik::NodeHandle FirstCanvas;
  orvik::NodeHandle SecondCanvas;
  orvik::NodeHandle ThirdCanvas;
  orvik::NodeHandle tranUIMask;
  orvik::Pool* spUIModules = nullptr;
  UISceneModuleType curBoxType = UISceneModuleType::MainInterface;

  // A manager stands in for its scene (menu or race) from its wake to its end.
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowModule(UISceneModuleType boxType);
  void HideModule(UISceneModuleType boxType);
  void AndroidBackOnClick();
  // An inactive instance of the template from the pool, under `parentTran`.
  orvik::Node* CreateUIBox(std::string_view templateName, orvik::Node* parentTran);

  // The module's controller, or null when this manager has no box for the type (in this
  // build or at all).
  UIBoxBase* GetBox(UISceneModuleType type) const;
  orvik::Node* GetBoxNode(UISceneModuleType type) const;
  // Whether `node` belongs to a screen that another one on its input layer covers now (the
  // main screen under the level map): its buttons are on the layer but out of the player's
  // reach. The counter bar, shown over every screen, is never covered.
  bool IsCovered(const orvik::Node& node) const;
  bool IsCreating() const;
  // The scene is being left: no more modules are made, so none registers its buttons after
  // the loading page has cleared the focus registry.
  void StopCreating() { StopRoutine("UIBoxInit"); }
  // How far the screens the loading page waits for are made, 0 … 1.
  float ReadyProgress() const;

  // The live manager of the race scene (or of the menu scene), or null.
  static UIModuleManager* OfScene(bool raceScene) { return sceneManagers[raceScene]; }

 protected:
  // Which column of the module table this manager builds.
  virtual bool IsRaceScene() const = 0;
  // Where the scene's first module and the start-up hand-over differ.
  virtual UISceneModuleType FirstModule() const = 0;
  // The module whose creation step makes the scene ready for the loading page to let go.
  virtual UISceneModuleType ReadyModule() const = 0;
  // Runs after a module's creation step (created or not in this build).
  virtual void AfterModuleStep(UISceneModuleType type) = 0;
  virtual void PlaceCreatedBox(orvik::Node& box) = 0;

  orvik::Routine UIBoxInit();
  orvik::Node* CanvasNode(ModuleCanvas canvas) const;

 private:
  void FirstStart();
  void EnsureCanvases();
  void EnsureEventLayerController();
  bool CreateModule(UISceneModuleType type, const ModuleBox& box);
  void ApplyLayerAndBackdrop();

  std::array<UIBoxBase*, UISceneModuleTable::kModuleCount> boxes{};
  std::array<orvik::NodeHandle, UISceneModuleTable::kModuleCount> boxNodes{};
  int backKeyHandler = 0;
  int creationSteps = 0;
  static inline UIModuleManager* sceneManagers[2] = {nullptr, nullptr};
};

// A scene's own module manager, found through T::Instance() as well while it lives.
template <typename T>
class SceneModuleManager : public UIModuleManager, public orvik::SceneInstance<T> {
 public:
  void Awake() override {
    UIModuleManager::Awake();
    this->RegisterInstance(static_cast<T*>(this));
  }
  void OnDestroy() override {
    this->UnregisterInstance(static_cast<T*>(this));
    UIModuleManager::OnDestroy();
  }
};

// The manager of the scene that is running (the menu's or the race's), or null.
UIModuleManager* CurrentUIManager();
