#include "outcome/revive/GameRebornControllor.h"

#include "data/GlobalConst.h"
#include "outcome/OutcomePanel.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameController.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void GameRebornControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameReborn", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GameReborn, glm::vec2(640.0f, 340.0f));
    GameRebornControllor& reborn = root.AddComponent<GameRebornControllor>();
    OutcomePanel::AddText(root, "Title", glm::vec2(0.0f, 100.0f), 48.0f).SetText("Out of time!");
    OutcomePanel::AddText(root, "Desc", glm::vec2(0.0f, 20.0f), 32.0f).SetText("Revive with more time?");
    OutcomePanel::AddButton(root, "RebornBtn", "Revive", glm::vec2(-140.0f, -100.0f),
                            [&reborn] { reborn.RebornBtnOnClick(); });
    OutcomePanel::AddButton(root, "CloseBtn", "Give up", glm::vec2(140.0f, -100.0f),
                            [&reborn] { reborn.CloseBtnOnClick(); });
    return root;
  });
}

void GameRebornControllor::Show() {
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
}

void GameRebornControllor::Hide() {
  UIBoxBase::Hide();
  GetNode().localPosition = GlobalConst::LeftHidePos;
  AudioManger::Instance().StopSound("TalivenDeath");
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameReborn);
}

void GameRebornControllor::RebornBtnOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  RebornCall("Success");
}

void GameRebornControllor::RebornCall(std::string_view result) {
  if (result != "Success" || !GetNode().ActiveSelf()) return;
  Hide();
  if (GameController* controller = GameController::Instance()) controller->Reborn();
}

void GameRebornControllor::CloseBtnOnClick() {
  if (!GetNode().ActiveSelf()) return;
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  // Closed first: its revive button must not stay pressable under the results.
  Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->ShowModule(UISceneModuleType::GameEndingScore);
}
