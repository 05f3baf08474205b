/*
 * Restarts the race through its GameController, or records where the menu should open and loads
 * the menu scene.
 */
#include "outcome/results/RaceExit.h"

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/profile/StrengthRecover.h"
#include "race/session/GameController.h"
#include "ui/loading/LoadingPage.h"

// The controller is checked before the stamina is spent, so a point is not taken when there is no
// race to restart.
bool RaceExit::Retry(bool costsStamina) {
  GameController* controller = GameController::Instance();
  if (!controller) return false;
  if (costsStamina && !StrengthRecover::SpendOne()) return false;
  controller->RestartGame();
  return true;
}

void RaceExit::ToMenu(UISceneModuleType module) {
  GlobalConst::ShowModuleType = module;
  GlobalConst::SceneName = SceneType::UIScene;
  LoadingPage::LoadScene();
}

void RaceExit::ToLevelInfo(int level) {
  PlayerData::Instance().SetSelectedLevel(level);
  ToMenu(UISceneModuleType::LevelInfo);
}
