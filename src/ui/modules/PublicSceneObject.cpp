/*
 * Turns keys into menu input: back handlers, focus movement and presses. Buttons are registered by
 * layer mask in layerBtnDic; ChangeLayerEvent picks the layer and, after a delay or on the first
 * key, its shown buttons are gathered in curSelectBtnList and placed on a screen grid, where x and
 * y mark the focused cell. In the menu the arrows search that grid and SetFocus moves the frame.
 * The object outlives scenes, so ChangeScene has to drop the old scene's buttons.
 */
#include "ui/modules/PublicSceneObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/UI.h"
#include "platform/UIButton.h"
#include "platform/UIScrollArea.h"
#include "platform/World.h"
#include "race/session/GameData.h"
#include "ui/modules/QualitySetting.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/modules/UISceneModuleTable.h"

using namespace orvik;

namespace {

std::string_view NameOfMask(std::uint32_t mask) {
  constexpr EventLayer kLayers[] = {EventLayer::UI,           EventLayer::FirstDialog,
                                    EventLayer::SecondDialog, EventLayer::ThirdDialog,
                                    EventLayer::FourthDialog, EventLayer::Guide};
  for (EventLayer layer : kLayers)
    if (UISceneModuleTable::Mask(layer) == mask) return UISceneModuleTable::LayerName(layer);
  return "Unknown";
}

// What the arrow keys may stop at. Interactable is not asked, so a locked button with a click
// handler can still be focused.
bool Clickable(const UIButton* button) {
  return button && button->GetNode().ActiveInHierarchy() && !button->onClick.empty();
}

// Only the profile that was loaded is saved: a run that never read it has nothing to keep.
void SaveProfile() {
  if (PlayerData::HasInstance()) PlayerData::Instance().SaveData();
}

}  // namespace

void PublicSceneObject::Init() {
  GetWorld().DontDestroyOnLoad(GetNode());
  QualitySetting::Init();
}

void PublicSceneObject::Start() { focusPoint.Create(GetWorld()); }

void PublicSceneObject::OnDisable() { SaveProfile(); }

void PublicSceneObject::OnApplicationPause(bool paused) {
  if (paused) {
    SaveProfile();
    return;
  }
  const auto handlers = applicationResumeEvent;  // a handler may change the list
  for (const auto& [id, handler] : handlers) handler();
}

// Ids come from one counter shared with the back key handlers, so an id belongs to one list only;
// the caller keeps it to remove the handler.
int PublicSceneObject::AddApplicationResumeEvent(std::function<void()> handler) {
  applicationResumeEvent.emplace_back(nextHandlerId, std::move(handler));
  return nextHandlerId++;
}

void PublicSceneObject::RemoveApplicationResumeEvent(int id) {
  std::erase_if(applicationResumeEvent, [id](const auto& entry) { return entry.first == id; });
}

int PublicSceneObject::AddAndroidBackKeyEvent(AndroidBackKeyEventHandler handler) {
  AndroidBackKeyEvent.emplace_back(nextHandlerId, std::move(handler));
  return nextHandlerId++;
}

void PublicSceneObject::RemoveAndroidBackKeyEvent(int id) {
  std::erase_if(AndroidBackKeyEvent, [id](const auto& entry) { return entry.first == id; });
}

void PublicSceneObject::ClearAndroidBackKeyEvent() { AndroidBackKeyEvent.clear(); }

// Back is handled first and on its own, then at most one further key a frame, Confirm before the
// arrows.
void PublicSceneObject::Update() {
  const Input* input = Input::Current();
  if (!input) return;
  if (input->GetActionDown(Action::Back) && isReceiveAndroidBackKeyEvent &&
      !(backKeyInterceptor && backKeyInterceptor())) {
    const auto handlers = AndroidBackKeyEvent;  // a handler may change the list
    for (const auto& [id, handler] : handlers)
      if (handler) handler();
  }
  // Asked again, because a back handler may just have turned the keys off, and then the same
  // frame's Confirm or arrow must not get through.
  if (!isReceiveAndroidBackKeyEvent) return;
  KeyOrder key;
  // Confirm and back go by the player's bindings; the arrows (with the d-pad and the stick)
  // always move the focus.
  if (input->GetActionDown(Action::Confirm)) key = KeyOrder::Enter;
  else if (input->GetKeyDown(Key::Left)) key = KeyOrder::LeftDown;
  else if (input->GetKeyUp(Key::Left)) key = KeyOrder::LeftUp;
  else if (input->GetKeyDown(Key::Right)) key = KeyOrder::RightDown;
  else if (input->GetKeyUp(Key::Right)) key = KeyOrder::RightUp;
  else if (input->GetKeyDown(Key::Up)) key = KeyOrder::Up;
  else if (input->GetKeyDown(Key::Down)) key = KeyOrder::Down;
  else return;
  KeyBoardHandle(key);
}

void PublicSceneObject::KeyBoardHandle(KeyOrder key) {
  if (keyInterceptor && keyInterceptor(key)) return;
  if (IsPlayingGame()) {
    RaceKey(key);
    return;
  }
  const bool navigates = key == KeyOrder::Up || key == KeyOrder::Down ||
                         key == KeyOrder::LeftDown || key == KeyOrder::RightDown ||
                         key == KeyOrder::Enter;
  // The first key after a layer change brings the focus frame up at once instead of after
  // the delay; it does not move or press anything itself.
  if (navigates && ShowPendingFocus()) return;
  switch (key) {
    case KeyOrder::Up: SelectNextBtn(0, 1); break;
    case KeyOrder::Down: SelectNextBtn(0, -1); break;
    case KeyOrder::LeftDown: SelectNextBtn(-1, 0); break;
    case KeyOrder::RightDown: SelectNextBtn(1, 0); break;
    case KeyOrder::Enter: focusPoint.OnClick(); break;
    default: break;
  }
}

// During a race the steering bindings steer (the steering keys press the display's buttons),
// Down walks the race display's buttons and Confirm presses the one in focus; the focus frame comes up only after
// its delay, so a racer's Enter never hits the pause button by surprise.
void PublicSceneObject::RaceKey(KeyOrder key) {
  switch (key) {
    case KeyOrder::Down:
      if (!focusPending) SelectNextBtnInList();
      break;
    case KeyOrder::Enter:
      if (!focusPending) focusPoint.OnClick();
      break;
    default: break;
  }
}

// Handles are kept instead of pointers, since a button may be destroyed before ChangeScene clears
// the list; CollectShownButtons skips such entries.
void PublicSceneObject::RegisterBoxAllButton(const std::vector<UIButton*>& list, std::uint32_t mask) {
  std::vector<NodeHandle>& registered = layerBtnDic[mask];
  for (const UIButton* button : list)
    if (button) registered.push_back(button->GetNode().Handle());
}

// Forgets the old layer's focus and starts the delay for the new one. firstFocus is cleared too,
// so a preferred button has to be named after the layer change. The delay starts only if the layer
// already has registered buttons, so they must be registered before this call.
void PublicSceneObject::ChangeLayerEvent(std::uint32_t mask) {
  currentMask = mask;
  firstFocus = {};
  StopRoutine("DelayShowFocusPoint");
  focusPending = false;
  // The old layer's button must not take Enter while the new layer's focus is not placed.
  focusPoint.RemoveFocusItem();
  const auto registered = layerBtnDic.find(mask);
  if (mask != 0 && registered != layerBtnDic.end() && !registered->second.empty()) {
    focusPending = true;
    StartRoutine("DelayShowFocusPoint", DelayShowFocusPoint(mask));
  }
}

Routine PublicSceneObject::DelayShowFocusPoint(std::uint32_t mask) {
  co_await WaitForSecondsRealtime{kFocusDelay};
  focusPending = false;
  ShowFocusFor(mask);
}

// Brings a waiting focus up now and tells whether there was one. The routine is stopped first, or
// it would place the focus a second time when its delay ends.
bool PublicSceneObject::ShowPendingFocus() {
  if (!focusPending) return false;
  StopRoutine("DelayShowFocusPoint");
  focusPending = false;
  ShowFocusFor(currentMask);
  return true;
}

// Starts each time from all the buttons registered for the mask, so one on a hidden page is left
// out now and comes back once its page is shown. Buttons the module manager reports as covered are
// left out as well.
void PublicSceneObject::CollectShownButtons(std::uint32_t mask) {
  curSelectBtnList.clear();
  const UIModuleManager* manager = CurrentUIManager();
  for (NodeHandle handle : layerBtnDic[mask])
    if (const Node* node = GetWorld().Get(handle); node && node->ActiveInHierarchy() && !(manager && manager->IsCovered(*node)))
      curSelectBtnList.push_back(handle);
}

void PublicSceneObject::ShowFocusFor(std::uint32_t mask) {
  CollectShownButtons(mask);
  if (!curSelectBtnList.empty()) {
    PlaceBtnToGrid(false);
    return;
  }
  focusPoint.Hide();
  Log::Error(NameOfMask(mask), " Layer hasn't any button, please check again!");
}

// For a layer whose shown buttons have changed, such as a turned settings page. `keep` takes the
// focus if it is among the shown buttons and the frame is visible; otherwise a button is chosen
// afresh, as after a layer change.
void PublicSceneObject::RefreshFocusList(UIButton* keep) {
  if (focusPending) return;  // the list is made when the focus comes up
  CollectShownButtons(currentMask);
  if (curSelectBtnList.empty()) return;
  const bool kept = keep && std::find(curSelectBtnList.begin(), curSelectBtnList.end(), keep->GetNode().Handle()) !=
                                curSelectBtnList.end();
  if (kept && focusPoint.IsShown()) focusPoint.SetCurrentFocusItem(*keep);
  PlaceBtnToGrid(kept && focusPoint.IsShown());
}

// Adds to the current list only, not to layerBtnDic, so the next collection drops these buttons
// again.
void PublicSceneObject::AddButtonToSelectList(const std::vector<UIButton*>& list) {
  std::vector<NodeHandle> handles;
  for (const UIButton* button : list)
    if (button) handles.push_back(button->GetNode().Handle());
  StartRoutine("AddButtonToSelectList", AppendAfterDelay(std::move(handles)));
}

Routine PublicSceneObject::AppendAfterDelay(std::vector<NodeHandle> list) {
  co_await WaitForSecondsRealtime{0.5f};
  curSelectBtnList.insert(curSelectBtnList.end(), list.begin(), list.end());
  if (!curSelectBtnList.empty()) PlaceBtnToGrid(false);
  else focusPoint.Hide();
}

void PublicSceneObject::ChangeScene() {
  StopRoutine("DelayShowFocusPoint");
  focusPending = false;
  layerBtnDic.clear();
  curSelectBtnList.clear();
  btnPlaceGrid.clear();
  focusPoint.RemoveFocusItem();
}

bool PublicSceneObject::IsPlayingGame() {
  const GameData* race = GameData::Instance();
  return GlobalConst::SceneName == SceneType::GameScene && race && !race->IsPause() && !race->IsWin;
}

// Matches any part of the lower-cased name: BtnSureExit becomes btnsureexit, which contains
// "sure".
bool PublicSceneObject::IsFirstBtn(const UIButton& button) {
  std::string name = button.GetNode().Name();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::string_view kWords[] = {"sure",     "enter",    "start",     "buy",
                                         "yellow",   "reborn",   "classic",   "zaohuan",
                                         "levelgame", "continue", "pause"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

bool PublicSceneObject::CellOf(const UIButton& button, int& gx, int& gy) const {
  // Interface units, centred on the screen: the grid covers what the screen shows.
  const glm::vec3 position = button.GetNode().WorldPosition();
  // Half the extent moves the origin from the centre to a corner: with an extent of 1280 and cells
  // of 100, x = -640 is column 0 and x = 640 is column 12. A point just left of the edge floors to
  // -1 and is rejected; a plain cast would put it in column 0.
  gx = static_cast<int>(std::floor((position.x + gridExtent.x * 0.5f) / xWidth));
  gy = static_cast<int>(std::floor((position.y + gridExtent.y * 0.5f) / yWidth));
  return gx >= 0 && gx < xCount && gy >= 0 && gy < yCount;
}

// Empty cells, cells outside the grid and destroyed buttons all give null. Cells are stored column
// by column, as PlaceBtnToGrid fills them: with 8 rows, column 2 row 3 is index 19.
UIButton* PublicSceneObject::ButtonAt(int gx, int gy) const {
  if (gx < 0 || gx >= xCount || gy < 0 || gy >= yCount || btnPlaceGrid.empty()) return nullptr;
  const Node* node = GetWorld().Get(btnPlaceGrid[static_cast<std::size_t>(gx * yCount + gy)]);
  return node ? node->GetComponent<UIButton>() : nullptr;
}

// Rebuilds the grid from curSelectBtnList. With `focus` true it only finds the focused button's
// cell again; with false it also chooses a button and focuses it. Of two buttons in one cell, the
// grid keeps the later.
void PublicSceneObject::PlaceBtnToGrid(bool focus) {
  const UI* ui = UI::Current();
  gridExtent = ui ? ui->Space().Extent() : InterfaceSpace::kReferenceSize;
  xCount = static_cast<int>(gridExtent.x) / xWidth + 1;
  yCount = static_cast<int>(gridExtent.y) / yWidth + 1;
  btnPlaceGrid.assign(static_cast<std::size_t>(xCount * yCount), NodeHandle{});
  UIButton* chosen = nullptr;
  bool preferred = false;
  bool pressable = false;
  for (NodeHandle handle : curSelectBtnList) {
    const Node* node = GetWorld().Get(handle);
    UIButton* button = node ? node->GetComponent<UIButton>() : nullptr;
    int gx = 0, gy = 0;
    if (!button || !CellOf(*button, gx, gy)) continue;
    btnPlaceGrid[static_cast<std::size_t>(gx * yCount + gy)] = handle;
    if (focus) {
      if (handle == focusPoint.curFocusItem) x = gx, y = gy;
      continue;
    }
    // The last placed button unless one of them is the obvious one to press; a button that
    // cannot be pressed now (a locked level, a reward not yet earned) only while no other can.
    const bool interactable = button->Interactable();
    const bool named = interactable && handle == firstFocus;
    // A pressable firstFocus wins, then a button IsFirstBtn accepts, then the last one that can be
    // pressed. Given a locked button, SkipBtn, SureBtn and HelpBtn in that order, the first three
    // are taken in turn and HelpBtn is passed over, because SureBtn is preferred.
    if ((preferred && !named) || (pressable && !interactable)) continue;
    chosen = button;
    x = gx;
    y = gy;
    pressable = interactable;
    preferred = named || (interactable && IsFirstBtn(*button));
  }
  if (chosen) SetFocus(*chosen);
}

void PublicSceneObject::SetFocus(UIButton& button) {
  focusPoint.SetCurrentFocusItem(button);
  // A button in a scrolled list is brought to the middle of it, which moves the list's
  // buttons, so the grid is placed again around the focus.
  if (UIScrollArea* scroll = button.GetNode().GetComponentInParent<UIScrollArea>()) {
    scroll->ScrollToItem(button.GetNode());
    // With true the grid is only placed again and SetFocus is not called from there, so the two do
    // not call each other without end.
    PlaceBtnToGrid(true);
  }
}

// Searches the grid from the focused cell in one direction and leaves the focus alone when nothing
// clickable is found. Further rows or columns are searched from the same starting offset, so a
// button in another row is found only on the side of the key pressed.
void PublicSceneObject::SelectNextBtn(int xInc, int yInc) {
  if (btnPlaceGrid.empty() || (xInc == 0 && yInc == 0)) return;
  if (xInc != 0) {
    int row = y;
    for (int rows = 0; rows < yCount; ++rows) {
      for (int column = x + xInc; column >= 0 && column < xCount; column += xInc)
        if (UIButton* button = ButtonAt(column, row); Clickable(button)) {
          x = column;
          y = row;
          SetFocus(*button);
          return;
        }
      // Right goes on to the row below and Left to the row above, wrapping round: with 8 rows,
      // Right from row 0 goes to row 7.
      row = ((row - xInc) % yCount + yCount) % yCount;
    }
    return;
  }
  int column = x;
  for (int columns = 0; columns < xCount; ++columns) {
    for (int row = y + yInc; row >= 0 && row < yCount; row += yInc)
      if (UIButton* button = ButtonAt(column, row); Clickable(button)) {
        x = column;
        y = row;
        SetFocus(*button);
        return;
      }
    // Up goes on to the column on the right and Down to the one on the left, wrapping likewise.
    column = ((column + yInc) % xCount + xCount) % xCount;
  }
}

// Goes by list order, not by place on screen, and wraps from the last button to the first. The
// focus must already be on a button of the list, or nothing happens.
void PublicSceneObject::SelectNextBtnInList() {
  const auto at = std::find(curSelectBtnList.begin(), curSelectBtnList.end(), focusPoint.curFocusItem);
  if (at == curSelectBtnList.end() || !focusPoint.curFocusItem) return;
  const auto next = std::next(at) == curSelectBtnList.end() ? curSelectBtnList.begin() : std::next(at);
  const Node* node = GetWorld().Get(*next);
  UIButton* button = node ? node->GetComponent<UIButton>() : nullptr;
  if (!button) return;
  int gx = 0, gy = 0;
  if (CellOf(*button, gx, gy)) x = gx, y = gy;
  SetFocus(*button);
}
