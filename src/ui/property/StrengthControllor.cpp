/*
 * Shows the stamina offers and sells them. The template builds the empty dialog, Init adds a card
 * for each table row, and each card keeps its row id and a pointer back to the dialog. A click on
 * a card reads the price from the table again, lets PlayerWallet decide the outcome, and only when
 * paid adds the stamina. The result is shown through the dialog's notice line, and a bolt flies to
 * the counter bar if there is one.
 */
#include "ui/property/StrengthControllor.h"

#include <string>

#include "data/profile/PlayerData.h"
#include "data/profile/PlayerWallet.h"
#include "data/tables/StrengthData.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/property/PropertyDisplayControllor.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{700.0f, 420.0f};
constexpr glm::vec2 kCardSize{190.0f, 210.0f};
constexpr float kCardGap = 215.0f;
constexpr float kFlyTime = 0.5f;

// A stamina bolt that flies from a bought card to the counter bar and is gone.
void FlyToCounter(Node& from) {
  // The flight is decoration: with no bar, or no node of that name in it, the purchase stands and
  // nothing is drawn.
  PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance();
  Node* counter = bar ? bar->GetNode().Find("StrengthBar") : nullptr;
  if (!counter) return;
  // The card must have a parent, since the bolt is made as the card's sibling. Sharing that parent
  // lets the card's local position serve as the bolt's starting point.
  Node& root = *from.Parent();
  UISprite& bolt = UIFactory::Icon(root, "FlyingStrength", glm::vec2(from.localPosition), {60, 60}, "strength");
  World& world = root.GetWorld();
  // The callback keeps a handle and looks the node up again, because the bolt may be gone by the
  // time the flight ends; a kept pointer could then dangle.
  const NodeHandle handle = bolt.GetNode().Handle();
  world.GetTweens().Move(handle, counter->WorldPosition(), kFlyTime).OnComplete([&world, handle] {
    if (Node* node = world.Get(handle)) world.Destroy(*node);
  });
}

}  // namespace

void StrengthItem::SetPlayerData(int offerId) {
  id = offerId;
  StrengthData& offers = StrengthData::Instance();
  if (countText) countText->SetText("+" + std::to_string(offers.GetCount(id)));
  // ItemType is the currency name, which picks the icon here and is what BuyButtonOnClick pays
  // with.
  price.Set(offers.GetProperty("ItemType", id), offers.GetCostCount(id));
}

void StrengthItem::BuyButtonOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  StrengthData& offers = StrengthData::Instance();
  const std::string& currency = offers.GetProperty("ItemType", id);
  const int cost = offers.GetCostCount(id);
  // Payment comes before the reward, and both failing cases return, so the code below the switch
  // runs only for a paid offer.
  switch (PlayerWallet::Pay(currency, cost)) {
    case PlayerWallet::PayResult::Refused:
      // An unusable price is a fault in the table, so it goes to the log with its row and the
      // player sees no notice.
      Log::Error(offers.FileName, " row ", id, ": the price ", cost, " \"", currency,
                 "\" is not a price in coins or jewels; the offer is not sold");
      return;
    case PlayerWallet::PayResult::Short: {
      const std::optional<PlayerData::ItemType> type = PlayerWallet::Currency(currency);
      // Only the shortfall is named: a price of 1500 coins with 400 in hand reads "You need 1,100
      // more coins". The notice is set before the shop opens, so it is there even if no shop can
      // be shown.
      if (owner) owner->ShowNotice(ShopParts::ShortOf(currency, cost - PlayerData::Instance().GetItemNum(*type)), true);
      ShopParts::OpenTopUp();
      return;
    }
    case PlayerWallet::PayResult::Paid: break;
  }
  const int count = offers.GetCount(id);
  PlayerData::Instance().AddItemNum(PlayerData::ItemType::Strength, count);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Strength_Buy, {"Count", std::to_string(count), "Cost", currency + " " + std::to_string(cost)});
  if (owner) owner->ShowNotice("+" + std::to_string(count) + " stamina", false);
  FlyToCounter(GetNode());
}

void StrengthControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("Strength", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::Strength, kPanelSize);
    StrengthControllor& box = root.AddComponent<StrengthControllor>();
    ShopParts::AddText(root, "Title", {0, 170}, {500, 50}, 40.0f).SetText("Stamina");
    ShopParts::AddText(root, "Rule", {0, 125}, {640, 30}, 22.0f, ShopParts::kMuted)
        .SetText("Each race costs 1 stamina. It comes back by itself: 1 every 5 minutes, up to 10.");
    box.noticeText = &ShopParts::AddText(root, "Notice", {0, -180}, {640, 30}, 22.0f);
    // The reference is to the component on the node, not to a local object, so it stays usable
    // after this builder returns.
    ShopParts::AddCloseButton(root, kPanelSize).onClick.push_back([&box] { box.CloseButtonOnClick(); });
    return root;
  });
}

void StrengthControllor::Init() {
  InitData();
  UIBoxBase::Init();
}

void StrengthControllor::InitData() {
  StrengthData& offers = StrengthData::Instance();
  // The row count drives the layout as well as the loop; an empty table leaves the dialog without
  // cards.
  const int count = offers.GetDataRow();
  for (int i = 0; i < count; ++i) {
    Node& card = GetWorld().CreateNode("StrengthItem" + std::to_string(i + 1), &GetNode());
    // Centres the row around x = 0: three cards stand at -215, 0 and 215, and two at -107.5 and
    // 107.5. With cards 190 wide, the step of 215 leaves 25 between them.
    card.localPosition = {(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kCardGap, -15.0f, 0.0f};
    UIFactory::Panel(card, "Back", glm::vec2(0.0f), kCardSize, {0.88f, 0.93f, 1.0f, 1.0f});
    UIFactory::Icon(card, "Icon", {-30, 50}, {70, 70}, "strength");
    StrengthItem& item = card.AddComponent<StrengthItem>();
    item.owner = this;
    item.countText = &ShopParts::AddText(card, "Count", {35, 50}, {80, 50}, 40.0f, ShopParts::kInk, UIText::Align::Left);
    UIButton& buy = ShopParts::AddButton(card, "BuyButton", "", {0, -55}, {160, 60}, ShopParts::kGreen);
    // The tag hangs on the button, whose own caption is left empty to make room for it.
    item.price = ShopParts::AddPriceTag(buy.GetNode(), "Price", {-10, 0}, 34.0f);
    buy.onClick.push_back([&item] { item.BuyButtonOnClick(); });
    // Table rows are numbered from 1. This has to follow the setting of countText and price,
    // because SetPlayerData skips missing widgets silently and the card would stay unfilled.
    item.SetPlayerData(i + 1);
    items.push_back(&item);
  }
}

void StrengthControllor::Show() {
  ShopDialog::Show();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Shop, {"Shop", "Strength"});
  // Clears the message left from the last time the dialog was open.
  ShowNotice("", false);
}

void StrengthControllor::CloseButtonOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  // Goes through ShopDialog::Hide, so the manager and the counter bar learn of the closing too.
  Hide();
}

void StrengthControllor::ShowNotice(const std::string& text, bool warning) {
  if (!noticeText) return;
  noticeText->SetText(text);
  noticeText->color = warning ? ShopParts::kWarning : ShopParts::kGreen;
}
