/*
 * Builds the summon dialog and runs its purchase. InitData has to be called with a character's id
 * first: it fills the texts, pictures and price, and sets the modelId that the summon button hands
 * to CharacterStep::Take. A finished summon closes the dialog, while a shortfall or a refusal
 * leaves it open with a notice.
 */
#include "ui/character/TalivenZhaohuanControllor.h"

#include "data/IDTool.h"
#include "data/ToolController.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "ui/character/CharacterStep.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{620.0f, 440.0f};

// Compares types rather than ids, so a character counts as owned at whatever level: a stored 302
// answers for type 3.
bool Owns(int type) {
  for (int owned : PlayerData::Instance().GetModelState())
    if (IDTool::GetModelType(owned) == type) return true;
  return false;
}

}  // namespace

// Does nothing until the template has set the icon.
void TalivenItem::SetIconImage(std::string_view iconName) {
  if (icon) icon->SetSpriteName(iconName);
}

void TalivenZhaohuanControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("TalivenZhaohuan", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::TalivenZhaohuan, kPanelSize);
    TalivenZhaohuanControllor& box = root.AddComponent<TalivenZhaohuanControllor>();
    box.nameText = &ShopParts::AddText(root, "Name", {0, 175}, {500, 50}, 40.0f);
    box.inviteText = &ShopParts::AddText(root, "Invite", {0, 135}, {560, 30}, 22.0f, ShopParts::kMuted);
    UIFactory::Panel(root, "Stage", {-140, -10}, {240, 240}, Color(0.88f, 0.93f, 1.0f, 1.0f));
    box.roleIcon = &UIFactory::Icon(root, "RoleIcon", {-140, -10}, {210, 210}, "role_tobi");
    Node& head = world.CreateNode("PlayerIcon", &root);
    head.localPosition = {140, 60, 0};
    box.playerIcon = &head.AddComponent<TalivenItem>();
    box.playerIcon->icon = &UIFactory::Icon(head, "Icon", glm::vec2(0.0f), {80, 80}, "icon_tobi");
    box.descText = &ShopParts::AddText(root, "Desc", {140, -15}, {260, 70}, 20.0f, ShopParts::kMuted);
    box.descText->wrap = true;
    // "Buy" in the name: the keyboard focus starts on it.
    UIButton& summon = ShopParts::AddButton(root, "ZhaohuanBuyButton", "", {140, -95}, {280, 70}, ShopParts::kCoinButton);
    ShopParts::AddText(summon.GetNode(), "Action", {-70, 0}, {130, 50}, 28.0f, Color(1.0f)).SetText("Summon");
    box.price = ShopParts::AddPriceTag(summon.GetNode(), "Price", {55, 0}, 32.0f);
    summon.onClick.push_back([&box] { box.ZhaohuanButtonOnClick(); });
    // The sprite on the button's own node, kept so that InitData can tint the button by the
    // price's currency.
    box.zhaohuanButtonFace = summon.GetComponent<UISprite>();
    box.noticeText = &ShopParts::AddText(root, "Notice", {0, -170}, {560, 30}, 22.0f, ShopParts::kWarning);
    ShopParts::AddCloseButton(root, kPanelSize).onClick.push_back([&box] { box.CloseButtonOnClick(); });
    return root;
  });
}

// Fills the dialog for one character and can be called again for another; the null checks let it
// run when some widgets were not made.
void TalivenZhaohuanControllor::InitData(int id) {
  // Drops the level, so 302 becomes 300. The price looked up below is then the one for the unlock,
  // not for an upgrade.
  modelId = IDTool::GetModelType(id) * 100;
  ModelData& models = ModelData::Instance();
  if (nameText) nameText->SetText(models.GetName(modelId));
  if (inviteText) inviteText->SetText("Summon " + models.GetName(modelId) + " to race with it");
  if (descText) descText->SetText(models.GetDesc(modelId));
  if (roleIcon) roleIcon->SetSpriteName(models.GetRoleIcon(modelId));
  if (playerIcon) playerIcon->SetIconImage(models.GetPlayerIcon(modelId));
  // The same price lookup that Take uses when it charges, so the dialog and the payment follow one
  // rule.
  const ToolController::StepPrice cost = ToolController::GetStepPrice(modelId);
  price.Set(cost.currency, cost.cost);
  if (zhaohuanButtonFace)
    zhaohuanButtonFace->color = cost.currency == "Jewel" ? ShopParts::kJewelButton : ShopParts::kCoinButton;
  // Clears a notice left by an earlier attempt.
  if (noticeText) noticeText->SetText("");
}

void TalivenZhaohuanControllor::ZhaohuanButtonOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // Summoning a character already owned would put it back to level 1.
  if (Owns(IDTool::GetModelType(modelId))) {
    Log::Warning("Summon: character ", modelId / 100, " is owned already; nothing to summon");
    Hide();
    return;
  }
  // Payment and storing both happen inside this call, so the cases below only have to update the
  // dialog.
  const CharacterStep::Outcome outcome = CharacterStep::Take(modelId);
  switch (outcome.result) {
    case CharacterStep::Result::Done:
      Hide();
      return;
    case CharacterStep::Result::Short:
      if (noticeText) noticeText->SetText(ShopParts::ShortOf(outcome.currency, outcome.missing));
      // The dialog is not hidden here, so its character and the notice stay in place while the
      // offers open.
      ShopParts::OpenTopUp();
      return;
    case CharacterStep::Result::Refused:
      if (noticeText) noticeText->SetText("This character cannot be summoned");
      return;
  }
}

void TalivenZhaohuanControllor::CloseButtonOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}
