/*
 * Runs the pause dialog over a race: showing it pauses the GameController, and its buttons
 * continue, restart or leave for the menu. Continuing goes through Hide, which closes the dialog
 * and hands over to the GameResume module. Restarting and leaving go through RaceExit.
 */
#include "outcome/revive/GamePauseControllor.h"

#include <string>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "outcome/OutcomePanel.h"
#include "outcome/results/RaceExit.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameController.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void GamePauseControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GamePause", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GamePause, glm::vec2(520.0f, 420.0f));
    GamePauseControllor& pause = root.AddComponent<GamePauseControllor>();
    OutcomePanel::AddText(root, "Title", glm::vec2(0.0f, 140.0f), 48.0f).SetText("Paused");
    OutcomePanel::AddButton(root, "ContinueBtn", "Continue", glm::vec2(0.0f, 50.0f),
                            [&pause] { pause.ContinueBtnOnClick(); });
    OutcomePanel::AddButton(root, "RestartBtn", "Restart", glm::vec2(0.0f, -30.0f),
                            [&pause] { pause.RestartBtnOnClick(); });
    OutcomePanel::AddButton(root, "BackMainUIBtn", "Menu", glm::vec2(0.0f, -110.0f),
                            [&pause] { pause.BackMainUIBtnOnClick(); });
    return root;
  });
}

void GamePauseControllor::Show() {
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
  if (GameController* controller = GameController::Instance()) controller->PauseGame();
}

// Does not resume the race itself; it opens GameResume after closing this dialog. Code that wants
// the dialog gone without that step has to use Close.
void GamePauseControllor::Hide() {
  Close();
  if (UIModuleManager* manager = CurrentUIManager()) manager->ShowModule(UISceneModuleType::GameResume);
}

// Calls the base class's Hide, not this class's own, which would call Close again and recurse.
void GamePauseControllor::Close() {
  UIBoxBase::Hide();
  GetNode().localPosition = GlobalConst::LeftHidePos;
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GamePause);
}

void GamePauseControllor::ContinueBtnOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Hide();
}

// A restart from here costs a stamina point. If Retry refuses, nothing else happens: the dialog
// stays open and the race stays paused.
void GamePauseControllor::RestartBtnOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  RaceExit::Retry(true);
}

void GamePauseControllor::BackMainUIBtnOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  PlayerData& player = PlayerData::Instance();
  // Sent before ToMenu starts the scene change. The parameters alternate name and value: the game
  // mode, then the selected level, such as "Level_7" for level 7.
  CollectInfoEvent::SendEvent(
      CollectInfoEvent::EventType::Level_Quit, {"关卡模式", player.GetGameMode(), "选择关卡",
                     "Level_" + std::to_string(player.GetSelectedLevel())});
  RaceExit::ToMenu(UISceneModuleType::MainInterface);
}
