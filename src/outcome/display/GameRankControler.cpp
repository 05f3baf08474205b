#include "outcome/display/GameRankControler.h"

#include <string>

#include "data/GlobalConst.h"
#include "outcome/OutcomePanel.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameController.h"
#include "race/session/GameData.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void GameRankControler::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameRank", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GameRank, glm::vec2(640.0f, 300.0f));
    GameRankControler& rank = root.AddComponent<GameRankControler>();
    OutcomePanel::AddText(root, "Title", glm::vec2(0.0f, 90.0f), 44.0f).SetText("Ranking");
    rank.rankText = &OutcomePanel::AddText(root, "Rank", glm::vec2(0.0f, -10.0f), 56.0f);
    return root;
  });
}

void GameRankControler::Show() {
  // The race display steps aside for the ranking and stays hidden through the results.
  if (UIModuleManager* manager = CurrentUIManager())
    if (Node* display = manager->GetBoxNode(UISceneModuleType::GamePlayerUI)) display->SetActive(false);
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
  InitRankData();
  StartRoutine("IEDelayHide", IEDelayHide());
}

void GameRankControler::InitRankData() {
  const GameData* data = GameData::Instance();
  if (rankText && data) rankText->SetText("Rank " + std::to_string(data->rank()));
}

Routine GameRankControler::IEDelayHide() {
  // The cars drive on behind the ranking and still take pick-ups: its time is race time.
  co_await WaitForFixedSeconds{kShowTime};
  Hide();
}

void GameRankControler::Back() { AudioManger::Instance().PlaySound(SoundName::ButtonClick); }

void GameRankControler::Hide() {
  if (!GetNode().ActiveSelf()) return;
  StopRoutine("IEDelayHide");
  UIBoxBase::Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameRank);
  if (GameController* controller = GameController::Instance()) controller->ShowEndGame();
}
