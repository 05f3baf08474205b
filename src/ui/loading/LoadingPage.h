#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace orvik {
class Node;
class UISprite;
class UIText;
class World;
}  // namespace orvik

// The page every scene change goes through. It lives for the whole process: it clears what
// the old scene left registered, saves the profile, loads the scene named by
// GlobalConst::SceneName and shows the load's progress with a tip, and once the new scene's
// screens are ready it hands over: the race starts, or the menu opens its main screen and the
// dialog GlobalConst::ShowModuleType names.
class LoadingPage : public orvik::Component, public orvik::SceneInstance<LoadingPage> {
 public:
  orvik::UISprite* ProgressBar = nullptr;
  orvik::UIText* ProgressText = nullptr;
  orvik::UIText* TipText = nullptr;
  float curProgress = 0.0f;  // 0 … 100, as shown

  // While below 50 the shown progress climbs by this much a frame at most, then by the
  // slower step; it never runs ahead of the real progress.
  static constexpr float kFastStep = 5.0f;
  static constexpr float kSlowStep = 1.0f;
  static constexpr float kSettleSeconds = 0.2f;
  static constexpr float kReadyPollSeconds = 0.2f;
  // The title the page and the main screen show.
  static constexpr const char* kGameName = "Orvik Kart";

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  // The first scene of the process, built before the page existed.
  void InitScene();
  // Switches to the scene named by GlobalConst::SceneName. Without a page (a test that builds
  // one scene alone) the switch still happens, without the page.
  static void LoadScene();
  // The page is up: a scene change is under way.
  bool IsLoading() const;

  // The page as the template "UIScene/LoadingPage" builds it.
  static orvik::Node& Build(orvik::World& world);

 private:
  void BeginLoad();
  void ShowPage();
  orvik::Routine IELoad(bool loadScene);
  // How far the switch really is, 0 … 1: the scene load, then the new scene's screens.
  float RealProgress() const;
  void SetProgress(float target);
  void LoadSceneComplete();
  void LoadGameSceneComplete();
  void LoadUISceneComplete();
};
