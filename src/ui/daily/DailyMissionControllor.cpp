/*
 * Builds the daily mission screen and keeps its three rows in step with DailyMissionCheckManager,
 * which holds the missions, their counts and their reward state. The template creates the rows and
 * wires their buttons; after that data flows from the manager through the controller's SetData
 * into each row's SetData. A press on a row goes back to the manager by slot, and only that row is
 * redrawn. The rows store no counts, so a change in the manager becomes visible with the next
 * SetData.
 */
#include "ui/daily/DailyMissionControllor.h"

#include <algorithm>
#include <string>

#include "data/daily/DailyMissionCheckManager.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/daily/ProgressBar.h"
#include "ui/property/ShopParts.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{860.0f, 470.0f};
constexpr glm::vec2 kRowSize{780.0f, 104.0f};
const Color kRow{0.88f, 0.93f, 1.0f, 1.0f};
const Color kGrey{0.62f, 0.66f, 0.72f, 1.0f};

}  // namespace

// An id the manager does not know switches the whole row off, and a later call with a known id
// switches it on again.
void DailyMissionItem::SetData(int id) {
  missionId = id;
  DailyMissionCheckManager& missions = DailyMissionCheckManager::Instance();
  const DailyMissionDataStruct* mission = missions.Mission(id);
  GetNode().SetActive(mission != nullptr);
  if (!mission) return;
  icon->SetSpriteName(mission->icon);
  nameText->SetText(mission->missionName + ": " + mission->missionDes);
  // The count may run past the target, so it is capped for display: 7 of 5 reads "5/5".
  const int shown = std::min(mission->missionCurCount, mission->missionTarget);
  progressText->SetText(std::to_string(shown) + "/" + std::to_string(mission->missionTarget));
  // The casts keep the fraction, so 3 of 4 gives 0.75 where whole numbers would give 0. A target
  // of 0 or less shows a full bar and avoids the division.
  progress.SetValue(mission->missionTarget > 0 ? static_cast<float>(shown) / static_cast<float>(mission->missionTarget) : 1.0f);
  rewardIcon->SetSpriteName(mission->missionRewardType == 1 ? "coin_1" : "jewel_1");
  rewardText->SetText("+" + ShopParts::Thousands(mission->missionRewardCount));
  const bool collectable = missions.IsCollectable(id);
  getButton->SetInteractable(collectable);
  // The collected flag is tested first, so a collected mission reads "Collected" whatever
  // IsCollectable answers.
  if (UIText* caption = ShopParts::Caption(*getButton))
    caption->SetText(mission->isGetReward ? "Collected" : collectable ? "Collect" : "In progress");
}

void DailyMissionItem::GetOnClick() {
  DailyMissionCheckManager& missions = DailyMissionCheckManager::Instance();
  // A refused collection leaves the row as it is and plays no sound.
  if (!missions.Collect(slot)) return;
  AudioManger::Instance().PlaySound(SoundName::CashMachine);
  // The slot may hold another mission after a collection, so the id is read from the manager again
  // instead of reusing missionId.
  SetData(missions.CurMissionId[slot]);
}

void DailyMissionControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("DailyMission", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::DailyMission, kPanelSize);
    DailyMissionControllor& box = root.AddComponent<DailyMissionControllor>();
    ShopParts::AddText(root, "Title", {0, 195}, {600, 50}, 40.0f).SetText("Daily missions");
    ShopParts::AddText(root, "Rule", {0, 155}, {800, 28}, 20.0f, ShopParts::kMuted)
        .SetText("New missions every day. A collected mission's next one counts all of today.");
    for (int i = 0; i < 3; ++i) {
      Node& row = world.CreateNode("DailyMissionItem" + std::to_string(i + 1), &root);
      // The rows stand at y 75, -43 and -161; at a height of 104 that leaves 14 between them.
      row.localPosition = {0.0f, 75.0f - static_cast<float>(i) * 118.0f, 0.0f};
      UIFactory::Panel(row, "Back", glm::vec2(0.0f), kRowSize, kRow);
      DailyMissionItem& item = row.AddComponent<DailyMissionItem>();
      item.slot = i;
      item.icon = &UIFactory::Icon(row, "Icon", {-340, 0}, {70, 70}, "flybomb_1");
      item.nameText = &ShopParts::AddText(row, "Name", {-75, 22}, {430, 30}, 22.0f, ShopParts::kInk, UIText::Align::Left);
      // The reward's count stops short of the button, whose caption may be "In progress".
      item.progress = AddProgressBar(row, "Progress", {-125, -18}, {330, 20}, ShopParts::kGreen);
      item.progressText = &ShopParts::AddText(row, "ProgressText", {85, -18}, {80, 26}, 20.0f);
      item.rewardIcon = &UIFactory::Icon(row, "RewardIcon", {150, 0}, {44, 44}, "coin_1");
      item.rewardText = &ShopParts::AddText(row, "Reward", {210, 0}, {64, 30}, 22.0f, ShopParts::kInk, UIText::Align::Left);
      item.getButton = &ShopParts::AddButton(row, "GetButton", "Collect", {320, 0}, {130, 54}, ShopParts::kGreen, 20.0f);
      // The handler refers to the component itself, so the item must live as long as its button;
      // both hang on the row's node.
      item.getButton->onClick.push_back([&item] { item.GetOnClick(); });
      box.items[i] = &item;
    }
    ShopParts::AddCloseButton(root, kPanelSize).onClick.push_back([&box] { box.CloseOnClick(); });
    return root;
  });
}

void DailyMissionControllor::Init() {
  InitData();
  UIBoxBase::Init();
}

void DailyMissionControllor::Show() {
  ShopDialog::Show();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::DailyMission, {});
  InitData();
}

// The manager goes first because it may replace the current ids, which SetData then reads.
void DailyMissionControllor::InitData() {
  DailyMissionCheckManager::Instance().InitData();
  SetData();
}

void DailyMissionControllor::SetData() {
  DailyMissionCheckManager& missions = DailyMissionCheckManager::Instance();
  // A slot without a row, or beyond the end of the current ids, is passed over.
  for (int i = 0; i < 3; ++i)
    if (items[i] && i < static_cast<int>(missions.CurMissionId.size())) items[i]->SetData(missions.CurMissionId[i]);
}

void DailyMissionControllor::CloseOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}
