/*
 * Runs the seven-day sign-in with two boxes, the calendar and the reward box it opens. Showing the
 * calendar reads the day afresh and draws the cards from it; the button collects through the
 * calendar data, hands the grants to the reward box and opens that. Confirming there redraws the
 * calendar and closes both. Closing the calendar by its button, by Back or from the reward box
 * passes through its Hide, which also notifies the guide.
 */
#include "ui/guide/GuideTriggers.h"
#include "ui/daily/SignInControllor.h"

#include <algorithm>
#include <string>

#include "data/ConvertTool.h"
#include "data/tables/ModelData.h"
#include "data/tables/RewardData.h"
#include "data/tables/SignInData.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/property/ShopParts.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{900.0f, 440.0f};
constexpr glm::vec2 kCardSize{112.0f, 190.0f};
// Distance between card centres: cards 112 wide leave 10 between them, and seven take 6 * 122 +
// 112 = 844 of the panel's 900.
constexpr float kCardGap = 122.0f;
const Color kCard{0.88f, 0.93f, 1.0f, 1.0f};
const Color kTodayCard{1.0f, 0.86f, 0.45f, 1.0f};

// The icon and count a card shows for a table entry: the reward's, or for a character offer the
// character's portrait while the player does not own that character.
void ShowEntry(const std::string& entry, int count, UISprite& icon, UIText& countText) {
  // An entry is a plain reward id or a pair "modelId^rewardId". For "7^12" the card shows the
  // portrait of character 7 while that is on offer, and otherwise the icon of reward 12.
  const std::size_t caret = entry.find('^');
  if (caret != std::string::npos) {
    const auto modelId = ConvertTool::Parse<int>(std::string_view(entry).substr(0, caret));
    if (modelId && SignInRewards::OffersCharacter(*modelId)) {
      icon.SetSpriteName(ModelData::Instance().GetPlayerIcon(*modelId));
      // A character reads "+1" whatever count was passed in.
      countText.SetText("+1");
      return;
    }
  }
  // Without a caret the whole entry is the reward id. With one, the part after it is the fallback,
  // used also when the part before it is not a number.
  const auto rewardId = ConvertTool::Parse<int>(caret == std::string::npos ? std::string_view(entry)
                                                                           : std::string_view(entry).substr(caret + 1));
  // An id that does not parse leaves the icon as it was, while the count is still written.
  if (rewardId) icon.SetSpriteName(RewardData::Instance().GetIconName(*rewardId));
  countText.SetText("+" + ShopParts::Thousands(count));
}

}  // namespace

// The card shows the day's first entry with the first count, even when the day gives more. If
// either list is empty, the icon and count stay unchanged.
void SignInItem::Init(int index) {
  SignInData& table = SignInData::Instance();
  if (titleText) titleText->SetText(table.GetTitle(index));
  const std::vector<std::string> entries = table.GetRewardIdArr(index);
  const std::vector<int> counts = table.GetRewardCountArr(index);
  if (icon && countText && !entries.empty() && !counts.empty()) ShowEntry(entries[0], counts[0], *icon, *countText);
}

void SignInItem::GetedReward(bool collected) {
  if (collectedMark) collectedMark->SetActive(collected);
}

void SignInItem::SetToday(bool today) {
  if (frame) frame->color = today ? kTodayCard : kCard;
}

void SignInControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("SignIn", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::SignIn, kPanelSize);
    SignInControllor& box = root.AddComponent<SignInControllor>();
    ShopParts::AddText(root, "Title", {0, 180}, {600, 50}, 40.0f).SetText("Seven-day sign-in");
    ShopParts::AddText(root, "Rule", {0, 138}, {820, 30}, 22.0f, ShopParts::kMuted)
        .SetText("Come back every day: miss a day and the week starts again at day 1.");
    for (int i = 0; i < 7; ++i) {
      Node& card = world.CreateNode("SignInItem" + std::to_string(i + 1), &root);
      // Centres the week on the panel: the first card lands at x -366, the fourth at 0 and the
      // seventh at 366.
      card.localPosition = {(static_cast<float>(i) - 3.0f) * kCardGap, 5.0f, 0.0f};
      SignInItem& item = card.AddComponent<SignInItem>();
      item.frame = &UIFactory::Panel(card, "Back", glm::vec2(0.0f), kCardSize, kCard);
      item.titleText = &ShopParts::AddText(card, "Title", {0, 70}, {110, 30}, 24.0f);
      item.icon = &UIFactory::Icon(card, "Icon", {0, 5}, {64, 64}, "coin_1");
      item.countText = &ShopParts::AddText(card, "Count", {0, -55}, {110, 30}, 22.0f);
      // The shade and its text share one node, so GetedReward can switch both with a single
      // SetActive.
      Node& mark = world.CreateNode("Collected", &card);
      item.collectedMark = &mark;
      UIFactory::Panel(mark, "Shade", glm::vec2(0.0f), kCardSize, {0.1f, 0.15f, 0.25f, 0.55f});
      ShopParts::AddText(mark, "Text", {0, 0}, {110, 40}, 26.0f, Color(1.0f)).SetText("Got it");
      box.items[i] = &item;
    }
    box.signInButton = &ShopParts::AddButton(root, "SignInButton", "Receive", {0, -165}, {240, 64}, ShopParts::kGreen, 30.0f);
    box.signInButton->onClick.push_back([&box] { box.SignInOnClick(); });
    box.closeButton = &ShopParts::AddCloseButton(root, kPanelSize);
    box.closeButton->onClick.push_back([&box] { box.CloseOnClick(); });
    return root;
  });
}

void SignInControllor::Init() {
  calendar = SignInCalendar::Read();
  // The array counts from 0 and the table's days from 1, hence the shift by one here and in
  // InitData.
  for (int i = 0; i < 7; ++i)
    if (items[i]) items[i]->Init(i + 1);
  InitData();
  UIBoxBase::Init();
}

// The calendar is read and drawn before the box is shown, so a day that has changed since Init is
// already on the cards when it opens.
void SignInControllor::Show() {
  calendar = SignInCalendar::Read();
  InitData();
  ShopDialog::Show();
}

// Draws from the `calendar` member without reading it again; a caller that needs the present day
// must read it first.
void SignInControllor::InitData() {
  const int today = calendar.TodayDay();
  for (int day = 1; day <= 7; ++day) {
    SignInItem* item = items[day - 1];
    if (!item) continue;
    item->Init(day);
    item->SetToday(day == today);
    // With today at day 3, cards 1 and 2 carry the mark before the collection, and card 3 joins
    // them after it.
    item->GetedReward(day < today || (day == today && calendar.IsSignIn));
  }
  // The close button appears once today is collected; until then the receive button stands alone.
  if (closeButton) closeButton->GetNode().SetActive(calendar.IsSignIn);
  if (signInButton)
    if (UIText* caption = ShopParts::Caption(*signInButton)) caption->SetText(calendar.IsSignIn ? "Received" : "Receive");
}

void SignInControllor::SignInOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // Tested before Collect, so a press on a day already collected just closes the box.
  if (calendar.IsSignIn) {
    Hide();
    return;
  }
  std::vector<SignInGrant> grants;
  // Collect fills the grants and returns the day number that the event reports. The reward box
  // merely displays the grants, so the collection does not depend on that box.
  const int day = calendar.Collect(&grants);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::SignIn, {"The number of days the user has checked in continuously", std::to_string(day)});
  UIModuleManager* manager = CurrentUIManager();
  // The cast is unchecked: the box registered for this module type must be a
  // SignInRewardControllor.
  auto* reward = manager ? static_cast<SignInRewardControllor*>(manager->GetBox(UISceneModuleType::SignInReward)) : nullptr;
  if (!reward) {
    // With no reward box there is no GetOnClick to redraw the calendar later, so it is done here.
    SetSignIn();
    return;
  }
  // The box is filled before it is shown, so it does not open with the template's icons or an
  // earlier day's grants.
  reward->InitData(grants);
  manager->ShowModule(UISceneModuleType::SignInReward);
}

// Sets no flag itself: the mark on today's card depends on Collect having updated `calendar`.
void SignInControllor::SetSignIn() { InitData(); }

void SignInControllor::Hide() {
  ShopDialog::Hide();
  // The guide is notified after the base class has hidden the box, not before.
  GuideTriggers::OnSignInClosed();
}

void SignInControllor::CloseOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}

void SignInRewardControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("SignInReward", [](World& world) -> Node& {
    constexpr glm::vec2 size{620.0f, 360.0f};
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::SignInReward, size);
    SignInRewardControllor& box = root.AddComponent<SignInRewardControllor>();
    ShopParts::AddText(root, "Title", {0, 135}, {500, 50}, 38.0f).SetText("Today's rewards");
    for (int i = 0; i < kSlots; ++i) {
      // Starting places at x -150, 0 and 150; InitData moves the shown ones to suit their number.
      const float x = (static_cast<float>(i) - 1.0f) * 150.0f;
      box.icons[i] = &UIFactory::Icon(root, "Icon" + std::to_string(i + 1), {x, 40}, {80, 80}, "coin_1");
      box.counts[i] = &ShopParts::AddText(root, "Count" + std::to_string(i + 1), {x, -20}, {140, 34}, 28.0f);
    }
    box.summaryText = &ShopParts::AddText(root, "Summary", {0, -70}, {580, 30}, 22.0f, ShopParts::kMuted);
    ShopParts::AddButton(root, "GetButton", "OK", {0, -130}, {200, 60}, ShopParts::kGreen, 30.0f)
        .onClick.push_back([&box] { box.GetOnClick(); });
    return root;
  });
}

// At most kSlots grants get an icon and a count; the summary receives the whole list.
void SignInRewardControllor::InitData(const std::vector<SignInGrant>& grants) {
  for (int i = 0; i < kSlots; ++i) {
    const bool shown = i < static_cast<int>(grants.size());
    icons[i]->GetNode().SetActive(shown);
    counts[i]->GetNode().SetActive(shown);
    if (!shown) continue;
    // Centres the shown slots: one stands at x 0, two at -75 and 75, three at -150, 0 and 150. The
    // number is capped at kSlots, so a longer list does not push them to the left.
    const float x = (static_cast<float>(i) - (static_cast<float>(std::min<std::size_t>(grants.size(), kSlots)) - 1.0f) * 0.5f) * 150.0f;
    icons[i]->GetNode().localPosition.x = x;
    counts[i]->GetNode().localPosition.x = x;
    icons[i]->SetSpriteName(grants[i].icon);
    counts[i]->SetText("+" + ShopParts::Thousands(grants[i].count));
  }
  if (summaryText) summaryText->SetText(SignInRewards::Summary(grants));
}

void SignInRewardControllor::GetOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CashMachine);
  Hide();
  UIModuleManager* manager = CurrentUIManager();
  auto* calendarBox = manager ? static_cast<SignInControllor*>(manager->GetBox(UISceneModuleType::SignIn)) : nullptr;
  if (!calendarBox) return;
  // The calendar was not redrawn when the reward box opened, so it catches up here before it is
  // hidden.
  calendarBox->SetSignIn();
  calendarBox->Hide();
}
