#include "outcome/results/GameEndingScoreControllor.h"

#include "ui/modules/PublicSceneObject.h"

#include <string>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "outcome/OutcomePanel.h"
#include "outcome/results/RaceExit.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameData.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void GameEndingScoreControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameEndingScore", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GameEndingScore,
                                          glm::vec2(700.0f, 440.0f));
    GameEndingScoreControllor& results = root.AddComponent<GameEndingScoreControllor>();
    results.titleText = &OutcomePanel::AddText(root, "Title", glm::vec2(0.0f, 150.0f), 52.0f);
    results.textLevelScoreCount = &OutcomePanel::AddText(root, "Score", glm::vec2(0.0f, 60.0f), 40.0f);
    results.textLevelCoinCount = &OutcomePanel::AddText(root, "Coins", glm::vec2(0.0f, 0.0f), 40.0f);
    OutcomePanel::AddButton(root, "RestartBtn", "Restart", glm::vec2(-140.0f, -140.0f),
                            [&results] { results.RestartOnClick(); });
    OutcomePanel::AddButton(root, "CloseBtn", "Menu", glm::vec2(140.0f, -140.0f),
                            [&results] { results.CloseOnClick(); });
    return root;
  });
}

void GameEndingScoreControllor::Show() {
  UIBoxBase::Show();
  // The finish switched the back key off; the results' buttons switch it on again.
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(true);
  GetNode().localPosition = GlobalConst::ShowPos;
  const GameData* data = GameData::Instance();
  if (!data) return;
  const bool endless = PlayerData::Instance().IsWuJinGameMode();
  if (titleText) titleText->SetText(endless ? "Race over" : data->IsWin ? "Level complete" : "Try again");
  if (textLevelScoreCount) textLevelScoreCount->SetText("Rank " + std::to_string(data->rank()));
  if (textLevelCoinCount) textLevelCoinCount->SetText("Coins " + std::to_string(data->curCoin()));
  AudioManger::Instance().PlaySound(data->IsWin ? SoundName::Win : SoundName::Lose);
}

void GameEndingScoreControllor::Hide() {
  UIBoxBase::Hide();
  GetNode().localPosition = GlobalConst::LeftHidePos;
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameEndingScore);
}

void GameEndingScoreControllor::CloseOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  RaceExit::ToMenu(UISceneModuleType::MainInterface);
}

void GameEndingScoreControllor::RestartOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  RaceExit::Retry(!PlayerData::Instance().IsWuJinGameMode());
}
