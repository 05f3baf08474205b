#include "outcome/results/RaceExit.h"

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/profile/StrengthRecover.h"
#include "race/session/GameController.h"
#include "ui/loading/SceneSwitch.h"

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
  SceneSwitch::LoadScene();
}

void RaceExit::ToLevelInfo(int level) {
  PlayerData::Instance().SetSelectedLevel(level);
  GlobalConst::ShowModuleType = UISceneModuleType::LevelInfo;
  GlobalConst::SceneName = SceneType::GameScene;
  SceneSwitch::LoadScene();
}
