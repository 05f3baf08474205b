/*
 * Runs the character page: it turns the profile's owned ids into one id per character type, shows
 * the one at modelIndex and sells its next step. InitData rebuilds that list and wraps the index,
 * ShowPage starts the sound and the portrait's drop, and SetButtonData fills in texts, price and
 * buttons. A purchase goes through CharacterStep, while the page's own list changes when the
 * profile's model-change event calls UpgradeModel. InitData has to run before the page is drawn,
 * because the drawing methods index the list with modelIndex and check only that modelCount is
 * above zero.
 */
#include "ui/guide/GuideTriggers.h"
#include "ui/character/CharacterDetailControllor.h"

#include <cstdio>

#include "data/IDTool.h"
#include "data/ToolController.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/character/CharacterStep.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr float kDropHeight = 100.0f;
constexpr float kDropTime = 0.3f;

std::string Number(float value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

// A maximum of zero or less gives an empty bar instead of a division by zero; 30 of 120 gives
// 0.25.
float Share(float value, float max) { return max > 0.0f ? value / max : 0.0f; }

}  // namespace

void CharacterDetailControllor::Init() {
  RegisterInstance(this);
  // The flag keeps a repeated Init from adding a second listener, which would handle each model
  // change twice.
  if (!listening) {
    modelListener = PlayerData::Instance().UpdateModelChangeEvent.Add([this](int id) { UpgradeModel(id); });
    listening = true;
  }
  InitData();
  UIBoxBase::Init();
}

void CharacterDetailControllor::OnDestroy() {
  // The listener captures this object, so it must be removed before the object goes away.
  if (listening) PlayerData::Instance().UpdateModelChangeEvent.Remove(modelListener);
  UnregisterInstance(this);
}

void CharacterDetailControllor::InitData() {
  PlayerData& player = PlayerData::Instance();
  playerModelStateIds = player.GetModelState();
  modelCount = ModelData::Instance().GetUseModelDataCount();
  modelAllStateIds.assign(static_cast<std::size_t>(modelCount), 0);
  for (int type = 1; type <= modelCount; ++type) {
    // A type without an owned id keeps this placeholder, 300 for type 3, which the page treats as
    // level 0, not yet unlocked. If several owned ids share a type, the last one wins.
    int id = type * 100;
    for (int owned : playerModelStateIds)
      if (IDTool::GetModelType(owned) == type) id = owned;
    modelAllStateIds[static_cast<std::size_t>(type - 1)] = id;
  }
  // Wraps the index at both ends. With 6 characters, -1 becomes 5 and 6 becomes 0; the added
  // modelCount is needed because % keeps the sign of a negative index.
  if (modelCount > 0) modelIndex = ((modelIndex % modelCount) + modelCount) % modelCount;
}

// The profile is read again on each opening. The guide trigger comes last because modelLevel is
// set only by SetButtonData, at the end of ShowPage.
void CharacterDetailControllor::Show() {
  ShopDialog::Show();
  InitData();
  ShowPage();
  GuideTriggers::OnCharacterDetailShow(modelIndex, modelLevel);
}

// Takes an index one step out of range, since InitData wraps it. A hidden page only stores the
// choice, so no sound or animation starts.
void CharacterDetailControllor::SetModelIndex(int index) {
  modelIndex = index;
  InitData();
  if (GetNode().ActiveSelf()) ShowPage();
}

void CharacterDetailControllor::TurnToLeft() { SetModelIndex(modelIndex - 1); }

void CharacterDetailControllor::TurnToRight() { SetModelIndex(modelIndex + 1); }

void CharacterDetailControllor::ShowPage() {
  if (modelCount <= 0) return;
  ModelData& models = ModelData::Instance();
  AudioManger& audio = AudioManger::Instance();
  // Silences the other characters first, so that quick page turns do not leave their sounds
  // playing over the current one.
  for (int i = 0; i < modelCount; ++i)
    if (i != modelIndex) audio.StopSoundByName(models.GetTalivenSound(modelAllStateIds[static_cast<std::size_t>(i)]));
  audio.PlaySoundByName(models.GetTalivenSound(modelAllStateIds[static_cast<std::size_t>(modelIndex)]));
  if (parts.roleIcon) {
    Node& portrait = parts.roleIcon->GetNode();
    // A drop still in flight lands first, so the portrait keeps its place.
    GetWorld().GetTweens().KillTarget(portrait.Handle(), true);
    // The resting place is saved before the portrait is lifted by kDropHeight, and the tween
    // brings it back to exactly that place.
    const glm::vec3 place = portrait.localPosition;
    portrait.localPosition.y = place.y + kDropHeight;
    GetWorld().GetTweens().LocalMove(portrait.Handle(), place, kDropTime).SetEase(Ease::OutBounce);
  }
  if (Node* dots = GetWorld().Get(parts.pageDots))
    for (int i = 0; i < dots->ChildCount(); ++i)
      if (Node* dot = dots->Child(i))
        if (auto* sprite = dot->GetComponent<UISprite>())
          sprite->color = i == modelIndex ? ShopParts::kCoinButton : Color(0.75f, 0.78f, 0.85f, 1.0f);
  ShowNotice("", false);
  SetButtonData();
}

// Refreshes everything that depends on the current id without restarting the sound or the drop, so
// it also serves after an upgrade or a change of driver.
void CharacterDetailControllor::SetButtonData() {
  if (modelCount <= 0) return;
  ModelData& models = ModelData::Instance();
  const int id = modelAllStateIds[static_cast<std::size_t>(modelIndex)];
  modelLevel = IDTool::GetModelLevel(id);
  modelType = IDTool::GetModelType(id);
  maxLevel = models.GetMaxLevel(id);
  skillLevel = models.GetSkillLevel(id);
  SetModelInfo(id);
  SetUpgradeCount();
  const ToolController::StepPrice price = ToolController::GetStepPrice(id);
  upgradeType = price.currency;
  upgradeCount = price.cost;

  // Level 0 stands for a character not owned yet. This flag decides between the locked and
  // unlocked look, while atTop hides the action button.
  const bool owned = modelLevel > 0;
  const bool atTop = modelLevel >= maxLevel;
  if (parts.actionButton) {
    parts.actionButton->GetNode().SetActive(!atTop);
    if (auto* face = parts.actionButton->GetComponent<UISprite>())
      face->color = upgradeType == "Jewel" ? ShopParts::kJewelButton : ShopParts::kCoinButton;
  }
  if (parts.actionLabel) parts.actionLabel->SetText(owned ? "Buy" : "Refit");
  if (parts.actionHint)
    parts.actionHint->SetText(atTop ? "" : owned ? "Upgrade to Lvl." + std::to_string(modelLevel + 1)
                                                 : "Unlock " + models.GetName(id));
  parts.actionPrice.Set(upgradeType, upgradeCount);
  if (parts.maxLevelMarker) parts.maxLevelMarker->GetNode().SetActive(atTop);
  // Compares whole ids, level included, so the selection has to follow each upgrade; UpgradeModel
  // takes care of that.
  const bool driving = owned && PlayerData::Instance().GetSelectedModel() == id;
  if (parts.driveButton) parts.driveButton->GetNode().SetActive(owned && !driving);
  if (parts.drivingText) parts.drivingText->GetNode().SetActive(driving);
  if (parts.lockIcon) parts.lockIcon->GetNode().SetActive(!owned);
  if (parts.roleIcon) parts.roleIcon->color = owned ? Color(1.0f) : Color(0.55f, 0.58f, 0.65f, 1.0f);
  if (parts.stateText) parts.stateText->SetText(owned ? "" : "Not unlocked yet");
}

void CharacterDetailControllor::SetModelInfo(int id) {
  ModelData& models = ModelData::Instance();
  const int level = IDTool::GetModelLevel(id);
  const bool below = level < models.GetMaxLevel(id);
  if (parts.titleText)
    parts.titleText->SetText(models.GetName(id) + (level != 0 ? " Lvl." + std::to_string(level) : std::string()));
  if (parts.descText) parts.descText->SetText(models.GetDesc(id));
  if (parts.roleIcon) parts.roleIcon->SetSpriteName(models.GetRoleIcon(id));

  // Each row holds the current, next and maximum value and its number format. In "%gs" the s is
  // plain text, so 5.5 reads "5.5s".
  const struct {
    float current, next, max;
    const char* format;
  } values[3] = {
      {models.GetRunSpeed(id), models.GetNextRunSpeed(id), models.GetMaxRunSpeed(id), "%g"},
      {models.GetAcceleration(id), models.GetNextAcceleration(id), models.GetMaxAcceleration(id), "%.2f"},
      {models.GetShapeTime(id), models.GetNextShapeTime(id), models.GetMaxShapeTime(id), "%gs"},
  };
  for (std::size_t i = 0; i < parts.values.size(); ++i) {
    ValueRow& row = parts.values[i];
    const auto& value = values[i];
    // Below the top level the text shows the step, such as "20->22". At the top the first row
    // shows its maximum and the other two their current value.
    if (row.text)
      row.text->SetText(below ? Number(value.current, value.format) + "->" + Number(value.next, value.format)
                              : Number(i == 0 ? value.max : value.current, value.format));
    if (row.currentBar) row.currentBar->fillAmount = Share(value.current, value.max);
    if (row.nextBar) row.nextBar->fillAmount = Share(value.next, value.max);
  }
  if (parts.skillIcon) parts.skillIcon->SetSpriteName(models.GetLevelSkillIcon(id));
  if (parts.skillNameText) parts.skillNameText->SetText(models.GetLevelSkill(id));
  if (parts.skillDescText) parts.skillDescText->SetText(models.GetLevelSkillDesc(id));
  if (parts.skillLevelText) {
    const int from = models.GetSkillLevel(id);
    parts.skillLevelText->SetText("Level：" + std::to_string(from) + (level >= from ? "  (active)" : ""));
  }
}

void CharacterDetailControllor::SetUpgradeCount() {
  if (!parts.upgradeCountText || modelCount <= 0) return;
  const int count = ToolController::GetTipCounnt(modelAllStateIds[static_cast<std::size_t>(modelIndex)]);
  // The badge is the text's parent node, so hiding it at a count of zero hides the number as well.
  Node* badge = parts.upgradeCountText->GetNode().Parent();
  if (badge) badge->SetActive(count > 0);
  parts.upgradeCountText->SetText(std::to_string(count));
}

// Buys the next step for the character on show. A refusal or a shortage ends here with a warning,
// and a shortage also opens the top-up. After success this method adds only sound, pulse and
// notice; the new id reaches the list through UpgradeModel.
void CharacterDetailControllor::UpgradeModelEvent() {
  if (modelCount <= 0) return;
  const int id = modelAllStateIds[static_cast<std::size_t>(modelIndex)];
  const CharacterStep::Outcome outcome = CharacterStep::Take(id);
  switch (outcome.result) {
    case CharacterStep::Result::Refused:
      ShowNotice("This step cannot be bought", true);
      return;
    case CharacterStep::Result::Short:
      ShowNotice(ShopParts::ShortOf(outcome.currency, outcome.missing), true);
      ShopParts::OpenTopUp();
      return;
    case CharacterStep::Result::Done: break;
  }
  iCurModelId = outcome.newId;
  const int level = IDTool::GetModelLevel(outcome.newId);
  ModelData& models = ModelData::Instance();
  // The skill level is tested first, so its sound wins if it is also the maximum level.
  if (level == models.GetSkillLevel(outcome.newId))
    AudioManger::Instance().PlaySound(SoundName::UpgredeMidLevel);
  else if (level == models.GetMaxLevel(outcome.newId))
    AudioManger::Instance().PlaySound(SoundName::UpgredeMaxLevel);
  if (parts.roleIcon) {
    const NodeHandle portrait = parts.roleIcon->GetNode().Handle();
    // Finishes a running drop or pulse first, so the new pulse starts from the portrait's normal
    // scale. Two yoyo loops grow it to 1.15 and bring it back.
    GetWorld().GetTweens().KillTarget(portrait, true);
    GetWorld().GetTweens().Scale(portrait, glm::vec3(1.15f), 0.15f).SetLoops(2, LoopType::Yoyo);
  }
  ShowNotice(level == 1 ? models.GetName(outcome.newId) + " is yours!" : "Now Lvl." + std::to_string(level), false);
}

// Handles the profile's model-change event: puts the new id in its type's slot, so type 2 goes to
// index 1, and ignores types outside the list. It also selects that id for driving, even when
// another character is on show.
void CharacterDetailControllor::UpgradeModel(int modelId) {
  const int type = IDTool::GetModelType(modelId);
  if (type >= 1 && type <= modelCount) modelAllStateIds[static_cast<std::size_t>(type - 1)] = modelId;
  playerModelStateIds = PlayerData::Instance().GetModelState();
  PlayerData::Instance().SetSelectedModel(modelId);
  SetButtonData();
}

void CharacterDetailControllor::ZaohuanOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  UpgradeModelEvent();
}

void CharacterDetailControllor::DriveOnClick() {
  if (modelCount <= 0) return;
  const int id = modelAllStateIds[static_cast<std::size_t>(modelIndex)];
  // A character still at level 0 cannot be selected for driving.
  if (IDTool::GetModelLevel(id) == 0) return;
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  PlayerData::Instance().SetSelectedModel(id);
  SetButtonData();
}

void CharacterDetailControllor::SlideOnDown(glm::vec2 position) { downPos = position; }

void CharacterDetailControllor::SlideOnUp(glm::vec2 position) {
  // Dragging right brings in the previous character and dragging left the next. Travel of exactly
  // kSwipeDistance or less does nothing, so a tap does not turn the page.
  const float travel = position.x - downPos.x;
  if (travel > kSwipeDistance)
    TurnToLeft();
  else if (travel < -kSwipeDistance)
    TurnToRight();
}

void CharacterDetailControllor::LeftOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  TurnToLeft();
}

void CharacterDetailControllor::RightOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  TurnToRight();
}

void CharacterDetailControllor::BackOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  ModelData& models = ModelData::Instance();
  // Stops the sound of every listed character, since the one started by ShowPage could otherwise
  // play on after the page closes.
  for (int id : modelAllStateIds) AudioManger::Instance().StopSoundByName(models.GetTalivenSound(id));
  Hide();
  GuideTriggers::OnCharacterDetailClosed();
}

// Empty text clears the notice, which is how ShowPage removes the message left by the previous
// character.
void CharacterDetailControllor::ShowNotice(const std::string& text, bool warning) {
  if (!parts.noticeText) return;
  parts.noticeText->SetText(text);
  parts.noticeText->color = warning ? ShopParts::kWarning : ShopParts::kGreen;
}
