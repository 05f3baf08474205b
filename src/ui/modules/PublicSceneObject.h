#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/FocusPoint.h"

namespace orvik {
class UIButton;
}

// The service object that lives across scenes: it forwards the back key (Escape, a gamepad's
// back button, the phone's back key) to the current scene's module manager and moves a
// keyboard and remote-control focus over the buttons of the current input layer, on a grid of
// 30-unit cells.
class PublicSceneObject : public orvik::Component,
                          public orvik::MonoSingletonBase<PublicSceneObject> {
 public:
  enum class KeyOrder : std::int32_t {
    Up = 0,
    Down = 1,
    LeftDown = 2,
    LeftUp = 3,
    RightDown = 4,
    RightUp = 5,
    Enter = 6,
    Back = 7,
    Attack = 8,
    Jump = 9,
  };
  using AndroidBackKeyEventHandler = std::function<void()>;

  static constexpr int xWidth = 30;
  static constexpr int yWidth = 30;
  // How long a new input layer waits before its focus frame appears on its own.
  static constexpr float kFocusDelay = 10.0f;

  FocusPoint focusPoint;
  std::map<std::uint32_t, std::vector<orvik::NodeHandle>> layerBtnDic;
  std::vector<orvik::NodeHandle> curSelectBtnList;
  int selectBtnIndex = 0;
  int x = 0;
  int y = 0;
  int xCount = 0;
  int yCount = 0;
  std::vector<orvik::NodeHandle> btnPlaceGrid;  // xCount x yCount, column by column
  // The button a screen's focus starts on when it can be pressed (the level map's level to
  // beat), set by the screen as it shows; a change of input layer forgets it.
  orvik::NodeHandle firstFocus;

  // A screen that takes the navigation keys for itself (the race display steering with the
  // arrows, the tutorial pressing its pointed-at button) sets this; true means the key was
  // used and the focus does not move.
  std::function<bool(KeyOrder)> keyInterceptor;
  // A panel above every module (the consent screen, the rating panel) takes the back key for
  // itself while it shows; true means the key was used and no module sees it.
  std::function<bool()> backKeyInterceptor;

  bool IsReceiveAndroidBackKeyEvent() const { return isReceiveAndroidBackKeyEvent; }
  void SetReceiveAndroidBackKeyEvent(bool on) { isReceiveAndroidBackKeyEvent = on; }
  // Returns an id for RemoveAndroidBackKeyEvent.
  int AddAndroidBackKeyEvent(AndroidBackKeyEventHandler handler);
  void RemoveAndroidBackKeyEvent(int id);
  void ClearAndroidBackKeyEvent();

  void Awake() override { Init(); }
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Init();
  void RegisterBoxAllButton(const std::vector<orvik::UIButton*>& list, std::uint32_t mask);
  void ChangeLayerEvent(std::uint32_t mask);
  void AddButtonToSelectList(const std::vector<orvik::UIButton*>& list);
  void ChangeScene();
  void PlaceBtnToGrid(bool focus);
  void SelectNextBtn(int xInc, int yInc);
  void SelectNextBtnInList();
  // The in-race meaning of a navigation key.
  void RaceKey(KeyOrder key);
  static bool IsFirstBtn(const orvik::UIButton& button);
  // A race is running: the race scene, not paused and not yet won.
  static bool IsPlayingGame();
  void KeyBoardHandle(KeyOrder key);
  // Runs the pending delayed focus now; false when none is pending.
  bool ShowPendingFocus();
  // The current layer shows other buttons than before (a dialog turned to another page): the
  // focus walks the ones now shown and stays on `keep`.
  void RefreshFocusList(orvik::UIButton* keep);
  std::uint32_t CurrentMask() const { return currentMask; }

  // Called when the application goes to the background and comes back.
  void OnApplicationPause(bool paused);
  // Handlers run each time the application comes back from the background; the id is for
  // RemoveApplicationResumeEvent.
  int AddApplicationResumeEvent(std::function<void()> handler);
  void RemoveApplicationResumeEvent(int id);

 private:
  orvik::Routine DelayShowFocusPoint(std::uint32_t mask);
  orvik::Routine AppendAfterDelay(std::vector<orvik::NodeHandle> list);
  void ShowFocusFor(std::uint32_t mask);
  void CollectShownButtons(std::uint32_t mask);
  void SetFocus(orvik::UIButton& button);
  orvik::UIButton* ButtonAt(int gx, int gy) const;
  bool CellOf(const orvik::UIButton& button, int& gx, int& gy) const;

  bool isReceiveAndroidBackKeyEvent = true;
  std::vector<std::pair<int, AndroidBackKeyEventHandler>> AndroidBackKeyEvent;
  std::vector<std::pair<int, std::function<void()>>> applicationResumeEvent;
  int nextHandlerId = 1;
  std::uint32_t currentMask = 0;
  bool focusPending = false;
  glm::vec2 gridExtent{0.0f};  // the interface area the grid was laid over
};
