/*
 * Runs the prompt that offers a revive. Show decides whether this revive is free and writes the
 * matching button text; the player then revives or gives up. A revive goes from RebornBtnOnClick
 * to Reborn, which takes any price, and on to RebornCall, which closes the prompt and hands over
 * to GameController. Giving up closes the prompt and asks for the results screen. Both ways out
 * first check the revived flag and that the node is active, and paying reuses the free-or-paid
 * decision made in Show.
 */
#include "outcome/revive/GameRebornControllor.h"

#include <cstdio>
#include <string>

#include "data/GlobalConst.h"
#include "data/ToolController.h"
#include "data/profile/PlayerData.h"
#include "outcome/OutcomePanel.h"
#include "outcome/revive/ReviveOffer.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameController.h"
#include "race/session/PlayerCommands.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {
// Room for the longest pay-button and hint texts.
constexpr std::size_t kTextRoom = 64;
// Three buttons share the row: narrower than the screens' others, they keep a gap between them
// and the focus frame of one never covers the next.
constexpr float kRowButtonWidth = 196.0f;
}  // namespace

// The builder creates the whole prompt and fills in the component's pointers. Revive and Give up
// only press a player command, while Upgrade calls its handler directly.
void GameRebornControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameReborn", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GameReborn, glm::vec2(680.0f, 400.0f));
    GameRebornControllor& reborn = root.AddComponent<GameRebornControllor>();
    OutcomePanel::AddText(root, "Title", glm::vec2(0.0f, 140.0f), 48.0f).SetText("Out of time!");
    reborn.textDesc1 = &OutcomePanel::AddText(root, "Desc", glm::vec2(0.0f, 70.0f), 30.0f);
    reborn.textDesc1->SetText("Revive with 20 s more and a speed-up?");
    Node& upgrade = world.CreateNode("UpgradeDesc", &root);
    reborn.goUpgradeDesc = &upgrade;
    OutcomePanel::AddText(upgrade, "Text", glm::vec2(0.0f, 15.0f), 24.0f).SetText("Upgrade your character to go faster");
    Node& top = world.CreateNode("ManjiDesc", &root);
    reborn.goManjiDesc = &top;
    OutcomePanel::AddText(top, "Text", glm::vec2(0.0f, 15.0f), 24.0f).SetText("Your character is at its top level");
    Node& tips = world.CreateNode("Tips", &root);
    reborn.goTips = &tips;
    reborn.textTipsNum = &OutcomePanel::AddText(tips, "Num", glm::vec2(0.0f, -25.0f), 24.0f);
    UIButton& revive = OutcomePanel::AddButton(root, "RebornBtn", "Revive", glm::vec2(-220.0f, -130.0f),
                                               [] { PlayerCommands::Press(PlayerCommand::TakeRevive); }, kRowButtonWidth);
    // Relies on AddButton giving the button a child named "Label" that carries a UIText.
    reborn.textPayBt = revive.GetNode().Find("Label")->GetComponent<UIText>();
  reborn.textPayBt->shrinkToFit = true;  // a price such as "Revive 10 Jewel" is long for the row
    reborn.goUpgradeBtn = &OutcomePanel::AddButton(root, "UpgradeBtn", "Upgrade", glm::vec2(0.0f, -130.0f),
                                                   [&reborn] { reborn.UpgradeBtnOnClick(); }, kRowButtonWidth)
                               .GetNode();
    OutcomePanel::AddButton(root, "CloseBtn", "Give up", glm::vec2(220.0f, -130.0f),
                            [] { PlayerCommands::Press(PlayerCommand::GiveUpRevive); }, kRowButtonWidth);
    // Room is made in the strings that Show and RefreshTipsNum build and also in the components
    // that receive them. A hint such as "12 upgrades you can pay for now" takes 31 of the 64
    // characters.
    reborn.payText.reserve(kTextRoom);
    reborn.tipsText.reserve(kTextRoom);
    reborn.textPayBt->ReserveText(kTextRoom);
    reborn.textTipsNum->ReserveText(kTextRoom);
    return root;
  });
}

// Level 2 passes and level 3 does not; when IsWuJinGameMode is true the level number does not
// count at all.
bool GameRebornControllor::IsAlwaysFreeLevel() {
  PlayerData& player = PlayerData::Instance();
  return !player.IsWuJinGameMode() && player.GetSelectedLevel() <= 2;
}

void GameRebornControllor::Show() {
  UIBoxBase::Show();
  // Hide leaves the node at LeftHidePos, so each opening has to move it back.
  GetNode().localPosition = GlobalConst::ShowPos;
  // A flag left over from an earlier revive would make the revive and give-up handlers return at
  // once.
  revived = false;
  isGuideReborn = GuideTriggers::OnRebornShow();
  const ReviveOffer& offer = ReviveOffer::Current();
  // One reason is enough. With the default of 3 free revives, a player who has used 2 still gets
  // one (2 < 3); one who has used 3 pays, unless the level or the guide makes it free.
  bIsFreeReborn = PlayerData::Instance().GetFreeRebornTimes() < offer.freeRebornTimes || IsAlwaysFreeLevel() ||
                  isGuideReborn;
  if (textPayBt) {
    // Twelve bytes fit the longest int, "-2147483648", with its closing zero.
    char count[12];
    std::snprintf(count, sizeof count, "%d", offer.priceCount);
    if (bIsFreeReborn)
      payText.assign(offer.freeLabel);
    else
      payText.assign(offer.paidLabel).append(" ").append(count).append(" ").append(EnumName(offer.priceItemType));
    textPayBt->SetText(payText);
  }
  RefreshTipsNum();
  CollectInfoEvent::SendGiftEvent(CollectInfoEvent::EventType::Gift_Reborn, CollectInfoEvent::GiftEventType::Activate, {});
  CollectInfoEvent::SendGiftEvent(CollectInfoEvent::EventType::Gift_Reborn, CollectInfoEvent::GiftEventType::Show, {});
}

// The upgrade button and its description show together, and the top-level notice takes their place
// when no step is left. The hint is hidden at 0 but its text is still written: 1 gives "1
// upgrade", 3 gives "3 upgrades".
void GameRebornControllor::RefreshTipsNum() {
  const int model = PlayerData::Instance().GetSelectedModel();
  const bool canStepUp = ToolController::CanStepUp(model);
  if (goUpgradeBtn) goUpgradeBtn->SetActive(canStepUp);
  if (goUpgradeDesc) goUpgradeDesc->SetActive(canStepUp);
  if (goManjiDesc) goManjiDesc->SetActive(!canStepUp);
  // The character screen's badge rule, so the hint never counts a jewel price against coins.
  const int affordable = ToolController::GetTipCounnt(model);
  if (goTips) goTips->SetActive(affordable > 0);
  if (textTipsNum) {
    char count[12];
    std::snprintf(count, sizeof count, "%d", affordable);
    tipsText.assign(count).append(affordable == 1 ? " upgrade" : " upgrades").append(" you can pay for now");
    textTipsNum->SetText(tipsText);
  }
}

void GameRebornControllor::RebornBtnOnClick() {
  // This check has to come before Reborn takes the price: the one in RebornCall runs after the
  // payment, too late to prevent a second charge.
  if (revived || !GetNode().ActiveSelf()) return;
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Reborn();
}

void GameRebornControllor::Reborn() {
  if (bIsFreeReborn) {
    RebornCall("Success");
    return;
  }
  // The same loaded offer that Show put on the button, so the price shown is the price taken. At a
  // price of 10, a player with exactly 10 can pay and one with 9 cannot.
  const ReviveOffer& offer = ReviveOffer::Current();
  PlayerData& player = PlayerData::Instance();
  // Without the price the offer screen would open; it is not part of this build.
  if (player.GetItemNum(offer.priceItemType) < offer.priceCount) return;
  player.ReduceItemNum(offer.priceItemType, offer.priceCount);
  RebornCall("Success");
}

void GameRebornControllor::RebornCall(std::string_view result) {
  if (result != "Success" || revived || !GetNode().ActiveSelf()) return;
  // Set before the calls below, so anything they call back into finds this revive already taken.
  revived = true;
  Hide();
  // Only revives that draw on the player's free allowance are counted. One granted by the guide,
  // or on level 1 or 2, leaves the allowance untouched for later levels.
  if (bIsFreeReborn && !isGuideReborn && !IsAlwaysFreeLevel()) PlayerData::Instance().AddFreeRebornTimes();
  if (GameController* controller = GameController::Instance()) controller->Reborn();
  if (!bIsFreeReborn)
    CollectInfoEvent::SendGiftEvent(CollectInfoEvent::EventType::Gift_Reborn, CollectInfoEvent::GiftEventType::Pay, {});
}

void GameRebornControllor::UpgradeBtnOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Log::Info("GameReborn: the character screen opens from the menus");
}

// Both ways out of the prompt pass through here, so the sound stops and the manager is told
// whichever one the player took.
void GameRebornControllor::Hide() {
  UIBoxBase::Hide();
  GetNode().localPosition = GlobalConst::LeftHidePos;
  AudioManger::Instance().StopSound("TalivenDeath");
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameReborn);
}

// The back key gives up, as the button does: both press through PlayerCommands.
void GameRebornControllor::Back() { PlayerCommands::Press(PlayerCommand::GiveUpRevive); }

void GameRebornControllor::CloseBtnOnClick() {
  // Once a revive is taken, a late give-up must not open the results over a race that goes on.
  if (revived || !GetNode().ActiveSelf()) return;
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  // Closed first: its revive button must not stay pressable under the results.
  Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->ShowModule(UISceneModuleType::GameEndingScore);
}
