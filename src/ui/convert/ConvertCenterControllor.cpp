/*
 * Shows the conversion offers as cards and trades collected material for items. The controller
 * makes one card per table row during Init, and each card reads its row and the player's amounts
 * for itself. A successful conversion makes the card look up its controller and refresh all cards,
 * because one trade can change amounts that other cards show too. Cards are kept between openings
 * and only their changing parts are read again.
 */
#include "ui/convert/ConvertCenterControllor.h"

#include <algorithm>
#include <string>

#include "data/daily/ConvertCenter.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ConvertCenterData.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UIScrollArea.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "services/analytics/CollectInfoEvent.h"
#include "shared/PlayerDataItemType.h"
#include "ui/daily/ProgressBar.h"
#include "ui/property/ShopParts.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{900.0f, 470.0f};
// Every offer of the table shows at once: a player cannot tell a list scrolls sideways.
constexpr glm::vec2 kCardSize{132.0f, 320.0f};
// Width of the view in cards: 6 × 140 = 840, which fits the 900 wide panel.
constexpr float kVisibleRows = 6.0f;
const Color kCard{0.88f, 0.93f, 1.0f, 1.0f};

}  // namespace

// The id is a table row counted from 1. It must be stored before InitData runs, which looks
// everything up by index; the pictures and title depend on the row alone and are set only here.
void ConvertItem::Init(int id) {
  index = id;
  ConvertCenterData& offers = ConvertCenterData::Instance();
  IconImage->SetSpriteName(offers.GetTargetIcon(id));
  FruitImage->SetSpriteName(offers.GetMaterialIcon(id));
  TitleText->SetText(offers.GetTargetName(id));
  InitData();
}

// Rereads what can change during play: the number of target items held, the material collected and
// the state of the button.
void ConvertItem::InitData() {
  ConvertCenterData& offers = ConvertCenterData::Instance();
  CountText->SetText("x" + ShopParts::Thousands(PlayerData::Instance().GetItemNum(offers.GetItemType(index))));
  const ConvertCenter::Progress state = ConvertCenter::ProgressOf(index);
  fruitCount = state.fruitCount;
  totalCount = state.totalCount;
  FruitCountText->SetText(std::to_string(fruitCount) + "/" + std::to_string(totalCount));
  // The convert flag alone decides whether the offer is ready. Without it the ratio is held at
  // 0.999, so that even a ratio of 1.0 cannot bring up the button through SetProgress.
  SetProgress(state.convertFlag ? 1.0f : std::min(state.ratio, 0.999f));
}

// The value is both the bar's length and the switch between button and tip: 1 or more shows the
// button, anything less the tip. They share the foot of the card, so exactly one is active.
void ConvertItem::SetProgress(float value) {
  convertFlag = value >= 1.0f;
  goConvertButton->GetNode().SetActive(convertFlag);
  TipText->GetNode().SetActive(!convertFlag);
  progress.SetValue(std::min(value, 1.0f));
}

void ConvertItem::ConvertOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // A failed conversion ends here, with the click sound but no refresh and no event.
  if (!ConvertCenter::Convert(index)) return;
  AudioManger::Instance().PlaySound(SoundName::CashMachine);
  // Climbs from the card to the nearest node that carries the controller. If there is none, the
  // refresh is skipped and the event is still sent.
  Node* node = &GetNode();
  while (node && !node->GetComponent<ConvertCenterControllor>()) node = node->Parent();
  if (node) node->GetComponent<ConvertCenterControllor>()->RefreshData();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::ConvertCenter,
                              {"兑换类型", std::string(EnumName(ConvertCenterData::Instance().GetItemType(index)))});
}

void ConvertCenterControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("ConvertCenter", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::ConvertCenter, kPanelSize);
    ConvertCenterControllor& box = root.AddComponent<ConvertCenterControllor>();
    ShopParts::AddText(root, "Title", {0, 195}, {600, 50}, 40.0f).SetText("Conversion centre");
    ShopParts::AddText(root, "Rule", {0, 155}, {820, 28}, 20.0f, ShopParts::kMuted)
        .SetText("Races drop fruit and herbs: trade them here for items.");
    // The content length starts at zero because the row count is applied later, in InitData.
    box.scroll = &UIFactory::ScrollArea(root, "Scroll", {0, -35}, {kVisibleRows * ItemLength, 340},
                                        UIScrollArea::Direction::Horizontal, 0.0f);
    box.ItemContainer = box.scroll->GetNode().Find("Content");
    ShopParts::AddCloseButton(root, kPanelSize).onClick.push_back([&box] { box.CloseOnClick(); });
    return root;
  });
}

void ConvertCenterControllor::Init() {
  InitData();
  UIBoxBase::Init();
}

// Makes the cards. It appends to items without clearing, so a second call would create every card
// twice.
void ConvertCenterControllor::InitData() {
  const int rows = ConvertCenterData::Instance().GetDataRow();
  World& world = GetWorld();
  // Table rows count from 1, and i is also the id the card keeps.
  for (int i = 1; i <= rows; ++i) {
    Node& card = world.CreateNode("ConvertItem" + std::to_string(i), ItemContainer);
    // Places card centres at 70, 210, 350 and so on; with cards 132 wide in steps of 140, a gap of
    // 8 remains.
    card.localPosition = {(static_cast<float>(i) - 0.5f) * ItemLength, 0.0f, 0.0f};
    UIFactory::Panel(card, "Back", glm::vec2(0.0f), kCardSize, kCard);
    ConvertItem& item = card.AddComponent<ConvertItem>();
    item.TitleText = &ShopParts::AddText(card, "Title", {0, 132}, {128, 30}, 20.0f);
    item.IconImage = &UIFactory::Icon(card, "Icon", {0, 80}, {64, 64}, "coin_1");
    item.CountText = &ShopParts::AddText(card, "Count", {0, 30}, {128, 26}, 18.0f, ShopParts::kMuted);
    item.FruitImage = &UIFactory::Icon(card, "Fruit", {-32, -15}, {40, 40}, "apple_1");
    item.FruitCountText = &ShopParts::AddText(card, "FruitCount", {22, -15}, {70, 30}, 22.0f);
    item.progress = AddProgressBar(card, "Progress", {0, -55}, {110, 16}, ShopParts::kGreen);
    item.TipText = &ShopParts::AddText(card, "Tip", {0, -105}, {124, 44}, 16.0f, ShopParts::kMuted);
    item.TipText->SetText("Race to find more");
    item.goConvertButton = &ShopParts::AddButton(card, "ConvertButton", "Convert", {0, -110}, {118, 52}, ShopParts::kGreen, 20.0f);
    item.goConvertButton->onClick.push_back([&item] { item.ConvertOnClick(); });
    // Runs only after all widgets are assigned, because it writes to them without null checks.
    item.Init(i);
    items.push_back(&item);
  }
  // Six rows give 840, exactly the view's width; more rows make the content longer than the view.
  if (scroll) scroll->contentLength = static_cast<float>(rows) * ItemLength;
}

void ConvertCenterControllor::Show() {
  ShopDialog::Show();
  // Amounts may have changed since the last opening, so the cards are reread each time.
  RefreshData();
}

void ConvertCenterControllor::RefreshData() {
  for (ConvertItem* item : items) item->InitData();
}

void ConvertCenterControllor::Back() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Hide();
}

void ConvertCenterControllor::CloseOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}
