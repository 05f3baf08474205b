/*
 * Shows the achievements as a sorted, scrolling list and collects the rewards of finished ones.
 * The template makes one row per slot of AchievementCheckManager, and each row reads its current
 * achievement through its slot index. RefreshData rereads the rows and then places them by state,
 * level and id. A successful collect climbs to the controller and refreshes again, so the order
 * follows the new state. The items vector keeps slot order throughout; sorting moves only the
 * nodes.
 */
#include "ui/daily/AchievementControllor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "data/profile/PlayerData.h"
#include "data/tables/AchievementData.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UIScrollArea.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/daily/ProgressBar.h"
#include "ui/property/ShopParts.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{880.0f, 470.0f};
// Rows in sight at once; the list scrolls for the rest.
constexpr float kVisibleRows = 3.2f;
constexpr glm::vec2 kRowSize{800.0f, 104.0f};
const Color kRow{0.88f, 0.93f, 1.0f, 1.0f};
const Color kReadyRow{1.0f, 0.93f, 0.7f, 1.0f};

// Orders by state first, then level, then id. The state compares by its enum value, so the order
// of the GetState enumerators decides which group leads the list.
bool CompareAchievementItem(const AchievementItem* a, const AchievementItem* b) {
  return std::make_tuple(static_cast<int>(a->getState), a->achievementLevel, a->achievementId) <
         std::make_tuple(static_cast<int>(b->getState), b->achievementLevel, b->achievementId);
}

}  // namespace

void AchievementItem::Init(int id, int index) {
  achievementId = id;
  achievementIndex = index;
  InitData();
}

// Rebuilds everything the row shows from the manager, the table and the profile. It needs a valid
// achievementIndex and the widgets already in place.
void AchievementItem::InitData() {
  AchievementCheckManager& checker = AchievementCheckManager::Instance();
  AchievementData& table = AchievementData::Instance();
  // The slot is fixed but the id in it is read afresh, so the row follows the manager when the
  // slot's achievement changes.
  achievementId = checker.AchievementIds[achievementIndex];
  achievementLevel = table.GetLevel(achievementId);
  targetNum = checker.TargetOf(achievementId);
  curNum = PlayerData::Instance().GetAchievementCurrentNum(achievementIndex);
  getState = checker.StateOf(achievementIndex);
  icon->SetSpriteName(table.GetIconName(achievementId));
  titleText->SetText(table.GetTitleName(achievementId));
  descText->SetText(table.GetDesc(achievementId));
  // Rounds down and stops at the target: with a target of 10, 7.9 shows as 7/10 and 12.7 as 10/10.
  // The inner max keeps a negative target from becoming a negative cap.
  const int shown = std::min(static_cast<int>(std::floor(curNum)), std::max(targetNum, 0));
  progressText->SetText(std::to_string(shown) + "/" + std::to_string(targetNum));
  // A target of zero or less gives an empty bar instead of a division by zero.
  progress.SetValue(targetNum > 0 ? static_cast<float>(shown) / static_cast<float>(targetNum) : 0.0f);
  // The first entry is coins and the second jewels. One entry shows coins alone, and an empty list
  // leaves the text blank.
  const std::vector<int> counts = table.GetRewardCountArr(achievementId);
  std::string reward;
  if (!counts.empty()) reward = ShopParts::Thousands(counts[0]) + " coins";
  if (counts.size() > 1) reward += " + " + ShopParts::Thousands(counts[1]) + " jewels";
  rewardText->SetText(reward);
  // Only a reward that is ready can be pressed; in the other states the button stays visible and
  // its caption tells the state.
  getButton->SetInteractable(getState == GetState::NowGet);
  if (UIText* caption = ShopParts::Caption(*getButton))
    caption->SetText(getState == GetState::NowGet ? "Collect" : getState == GetState::AfterGet ? "Done" : "In progress");
  if (Node* back = GetNode().Find("Back"))
    if (auto* sprite = back->GetComponent<UISprite>()) sprite->color = getState == GetState::NowGet ? kReadyRow : kRow;
}

// A collect the manager turns down changes nothing here: no sound and no refresh.
void AchievementItem::GetOnClick() {
  if (!AchievementCheckManager::Instance().Collect(achievementIndex)) return;
  AudioManger::Instance().PlaySound(SoundName::CashMachine);
  Node* node = &GetNode();
  while (node && !node->GetComponent<AchievementControllor>()) node = node->Parent();
  // Refreshes the whole list rather than this row, since the new state can move the row to another
  // place.
  if (node) node->GetComponent<AchievementControllor>()->RefreshData();
}

void AchievementControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("Achievement", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::Achievement, kPanelSize);
    AchievementControllor& box = root.AddComponent<AchievementControllor>();
    ShopParts::AddText(root, "Title", {0, 200}, {600, 50}, 40.0f).SetText("Achievements");
    // The content is 0.9 of a row longer than the rows need, which leaves space below the last one
    // when scrolled to the end.
    box.scroll = &UIFactory::ScrollArea(root, "Scroll", {0, -30}, {820, kVisibleRows * ItemLength}, UIScrollArea::Direction::Vertical,
                                        (AchievementCheckManager::AchievementCount + 0.9f) * ItemLength);
    Node& content = *box.scroll->GetNode().Find("Content");
    for (int i = 0; i < AchievementCheckManager::AchievementCount; ++i) {
      Node& row = world.CreateNode("AchievementItem" + std::to_string(i), &content);
      UIFactory::Panel(row, "Back", glm::vec2(0.0f), kRowSize, kRow);
      AchievementItem& item = row.AddComponent<AchievementItem>();
      item.icon = &UIFactory::Icon(row, "Icon", {-350, 0}, {70, 70}, "coin_1");
      item.titleText = &ShopParts::AddText(row, "Title", {-135, 28}, {330, 30}, 24.0f, ShopParts::kInk, UIText::Align::Left);
      item.descText = &ShopParts::AddText(row, "Desc", {-135, -2}, {330, 24}, 18.0f, ShopParts::kMuted, UIText::Align::Left);
      item.progress = AddProgressBar(row, "Progress", {-130, -32}, {330, 16}, ShopParts::kGreen);
      item.progressText = &ShopParts::AddText(row, "ProgressText", {95, -32}, {110, 24}, 18.0f);
      item.rewardText = &ShopParts::AddText(row, "Reward", {155, 20}, {200, 26}, 18.0f, ShopParts::kInk);
      item.getButton = &ShopParts::AddButton(row, "GetButton", "Collect", {320, 0}, {140, 54}, ShopParts::kGreen, 20.0f);
      item.getButton->onClick.push_back([&item] { item.GetOnClick(); });
      // Set while building, because Init later uses it to find the row's achievement.
      item.achievementIndex = i;
      box.items.push_back(&item);
    }
    ShopParts::AddCloseButton(root, kPanelSize).onClick.push_back([&box] { box.CloseOnClick(); });
    return root;
  });
}

// Binds each row to its slot and puts the list in order before the base class initialises.
void AchievementControllor::Init() {
  for (AchievementItem* item : items) item->Init(AchievementCheckManager::Instance().AchievementIds[item->achievementIndex], item->achievementIndex);
  RefreshData();
  UIBoxBase::Init();
}

void AchievementControllor::Show() {
  ShopDialog::Show();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Achievement, {});
  RefreshData();
  // Returns to the top, where the sort has just put the leading rows, instead of keeping the last
  // scroll position.
  if (scroll) scroll->SetScrollPosition(0.0f);
}

// Order matters: the rows are reread first, because the sort compares the state, level and id they
// hold.
void AchievementControllor::RefreshData() {
  for (AchievementItem* item : items) item->InitData();
  // A copy, so that items stays in slot order while the sorted list only serves to hand out
  // positions.
  std::vector<AchievementItem*> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(), CompareAchievementItem);
  // Sets each row's centre half a step into its place, going down: the first at 0.5 × ItemLength
  // below the top, the third at 2.5.
  for (std::size_t i = 0; i < sorted.size(); ++i)
    sorted[i]->GetNode().localPosition = {0.0f, -ItemLength * (static_cast<float>(i) + 0.5f), 0.0f};
}

void AchievementControllor::CloseOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}
