/*
 * Builds and runs the bar that counts stamina, coins and jewels, with a countdown to the next
 * stamina point and a button on each counter that opens an offer. A pool template makes the nodes
 * and fills in the text pointers; while enabled, the component listens to the player's change
 * events and rewrites the texts. The strengthRecover member holds the countdown, which Update
 * advances once a second and which is initialised again on enable, Init and resume. FollowModule
 * moves the bar to a module's layer and lifts it over that module's dialog tier.
 */
#include "ui/property/PropertyDisplayControllor.h"

#include <string>

#include "data/profile/PlayerData.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "services/bridge/PlatformSetting.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/property/ShopParts.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

using ItemType = PlayerData::ItemType;

constexpr float kBarY = 262.0f;
constexpr glm::vec2 kPillSize{180.0f, 52.0f};
// Used in Init: a balance of 9,999 is raised to kUnlimitedCount, one of 10,000 is left as it is.
constexpr float kUnlimitedBelow = 10000;
constexpr int kUnlimitedCount = 9'999'999;

// One counter: a pill with the icon, the count and a "+" button.
UIText& AddCounter(Node& root, std::string_view name, float x, std::string_view icon, UIButton*& plus) {
  Node& pill = root.GetWorld().CreateNode(name, &root);
  pill.localPosition = {x, kBarY, 0.0f};
  UIFactory::Panel(pill, "Back", glm::vec2(0.0f), kPillSize, Color(0.05f, 0.1f, 0.25f, 0.55f), "pill");
  UIFactory::Icon(pill, "Icon", {-kPillSize.x * 0.5f + 26.0f, 0.0f}, {42, 42}, icon);
  // Between the icon and the "+": a career's coins run to six digits and more.
  UIText& count = UIFactory::Label(pill, "Count", {2.0f, 0.0f}, {84, 40}, {}, 26.0f, Color(1.0f),
                                   UIText::Align::Left);
  count.wrap = false;
  count.shrinkToFit = true;
  count.shadow = true;
  plus = &UIFactory::Button(pill, "AddButton", {kPillSize.x * 0.5f - 24.0f, 0.0f}, {40, 40}, "+",
                            ShopParts::kGreen, 30.0f);
  return count;
}

void SetLayer(Node& node, int layer) {
  node.layer = layer;
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node* child = node.Child(i)) SetLayer(*child, layer);
}

bool IsShowing(UIModuleManager& manager, UISceneModuleType type) {
  const Node* node = manager.GetBox(type) ? manager.GetBoxNode(type) : nullptr;
  return node && node->ActiveSelf();
}

}  // namespace

void PropertyDisplayControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("PropertyDisplay", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::PropertyDisplay, glm::vec2(0.0f));
    PropertyDisplayControllor& bar = root.AddComponent<PropertyDisplayControllor>();
    UIButton* addStrength = nullptr;
    UIButton* addCoin = nullptr;
    UIButton* addJewel = nullptr;
    bar.strengthText = &AddCounter(root, "StrengthBar", 20.0f, "strength", addStrength);
    bar.coinText = &AddCounter(root, "CoinBar", 210.0f, "coin_1", addCoin);
    bar.jewelText = &AddCounter(root, "JewelBar", 400.0f, "jewel_1", addJewel);
    // The time to the next point, in a pill of its own left of the stamina counter.
    Node& countDown = world.CreateNode("CountDownBar", &root);
    countDown.localPosition = {-150.0f, kBarY, 0.0f};
    UIFactory::Panel(countDown, "Back", glm::vec2(0.0f), {140, 40}, Color(0.05f, 0.1f, 0.25f, 0.55f), "pill");
    bar.countDownText = &UIFactory::Label(countDown, "CountDown", glm::vec2(0.0f), {130, 30}, {}, 20.0f, Color(1.0f));
    bar.countDownText->shadow = true;
    // AddCounter has filled in the three pointers by now. The handlers refer to the component on
    // the root above their own buttons.
    addStrength->onClick.push_back([&bar] { bar.AddStrengthOnClick(); });
    addCoin->onClick.push_back([&bar] { bar.AddCoinOnClick(); });
    addJewel->onClick.push_back([&bar] { bar.AddJewelOnClick(); });
    return root;
  });
}

void PropertyDisplayControllor::Awake() { RegisterInstance(this); }

void PropertyDisplayControllor::OnDestroy() {
  // The resume listener lasts from Init to the end of the bar, also while it is hidden, unlike the
  // change listeners, which OnDisable removes.
  if (PublicSceneObject* service = PublicSceneObject::Existing()) service->RemoveApplicationResumeEvent(resumeListener);
  UnregisterInstance(this);
}

void PropertyDisplayControllor::OnEnable() {
  PlayerData& player = PlayerData::Instance();
  strengthListener = player.StrengthChangeEvent.Add([this](int value) { ChangeStrength(value); });
  coinListener = player.CoinChangeEvent.Add([this](int value) { ChangeCoin(value); });
  jewelListener = player.JewelChangeEvent.Add([this](int value) { ChangeJewel(value); });
  // While the bar was away its countdown stood still; the clock knows what passed.
  InitStrengthRecover();
  InitData();
}

void PropertyDisplayControllor::OnDisable() {
  PlayerData& player = PlayerData::Instance();
  // OnEnable adds the listeners anew, so any left here would make a change run twice after the
  // next show.
  player.StrengthChangeEvent.Remove(strengthListener);
  player.CoinChangeEvent.Remove(coinListener);
  player.JewelChangeEvent.Remove(jewelListener);
}

void PropertyDisplayControllor::Init() {
  UIBoxBase::Init();
  // A second Init must not add a second listener, since only one id is kept for removal.
  if (!resumeListener)
    resumeListener = PublicSceneObject::Instance().AddApplicationResumeEvent([this] { InitStrengthRecover(); });
  InitStrengthRecover();
  if (PlatformSetting::Instance().PayVersionType() == PayVersionItemType::GuangDian) {
    PlayerData& player = PlayerData::Instance();
    for (ItemType currency : {ItemType::Coin, ItemType::Jewel})
      if (player.GetItemNum(currency) < kUnlimitedBelow) player.SetItemNum(currency, kUnlimitedCount);
    if (player.GetItemNum(ItemType::Strength) < 11) player.SetItemNum(ItemType::Strength, 99);
  }
  // Needed after the changes above: the manager initialises a box while it is inactive, so the
  // change listeners cannot be relied on to refresh the texts.
  InitData();
}

void PropertyDisplayControllor::Show() {
  UIBoxBase::Show();
  InitData();
}

void PropertyDisplayControllor::Hide() { UIBoxBase::Hide(); }

void PropertyDisplayControllor::Update() {
  if (!strengthRecover.IsCountingDown()) {
    // A leftover fraction would shorten the first second of the next countdown.
    secondTimer = 0.0f;
    return;
  }
  // Unscaled time keeps the countdown running while the game's time scale is slowed or stopped.
  secondTimer += GetWorld().time.unscaledDeltaTime;
  // A long frame is made up for step by step: 2.5 seconds give two steps and leave 0.5. The
  // countdown is asked again each time because a step may end it.
  while (secondTimer >= 1.0f && strengthRecover.IsCountingDown()) {
    secondTimer -= 1.0f;
    StrengthRecoverCountDown();
  }
}

void PropertyDisplayControllor::InitStrengthRecover() {
  strengthRecover.InitStrengthRecover();
  ShowCountDown();
}

void PropertyDisplayControllor::CheckStrength(int strength) {
  strengthRecover.CheckStrength(strength);
  ShowCountDown();
}

void PropertyDisplayControllor::StrengthRecoverCountDown() {
  strengthRecover.StrengthRecoverCountDown();
  ShowCountDown();
}

void PropertyDisplayControllor::ShowCountDown() {
  if (!countDownText) return;
  countDownText->SetText(strengthRecover.IsCountingDown()
                             ? "+1 in " + StrengthRecover::SecondsToTimeStr(strengthRecover.countDownTime)
                             : "Full");
}

void PropertyDisplayControllor::InitData() {
  PlayerData& player = PlayerData::Instance();
  // ShowStrength and not ChangeStrength: a mere refresh does not go through CheckStrength, which
  // belongs to a change of the number.
  ShowStrength(player.GetItemNum(ItemType::Strength));
  ChangeCoin(player.GetItemNum(ItemType::Coin));
  ChangeJewel(player.GetItemNum(ItemType::Jewel));
}

void PropertyDisplayControllor::ChangeStrength(int strength) {
  CheckStrength(strength);
  ShowStrength(strength);
}

void PropertyDisplayControllor::ShowStrength(int strength) {
  if (strengthText)
    strengthText->SetText(std::to_string(strength) + "/" + std::to_string(strengthRecover.strengthRecoverLimit));
}

void PropertyDisplayControllor::ChangeCoin(int coin) {
  if (coinText) coinText->SetText(ShopParts::Thousands(coin));
}

void PropertyDisplayControllor::ChangeJewel(int jewel) {
  if (jewelText) jewelText->SetText(ShopParts::Thousands(jewel));
}

void PropertyDisplayControllor::AddStrengthOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  OpenOffer(UISceneModuleType::Strength, UISceneModuleType::Shop);
}

void PropertyDisplayControllor::AddCoinOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  OpenOffer(UISceneModuleType::Shop, UISceneModuleType::Strength);
}

void PropertyDisplayControllor::AddJewelOnClick() { AddCoinOnClick(); }

void PropertyDisplayControllor::OpenOffer(UISceneModuleType wanted, UISceneModuleType other) {
  UIModuleManager* manager = CurrentUIManager();
  if (!manager || IsShowing(*manager, wanted)) return;
  // IsShowing has already made sure that the box exists. Closing the other offer first keeps the
  // two from stacking: with Shop still current, ShowModule would record it as what Strength
  // covers, and closing Strength would hand the focus back to it.
  if (IsShowing(*manager, other)) manager->GetBox(other)->Hide();
  manager->ShowModule(wanted);
}

void PropertyDisplayControllor::FollowModule(UISceneModuleType module) {
  const int layer = UISceneModuleTable::ContentLayer(module);
  // Puts the buttons on the layer the module's touch mask lets through; on another layer they
  // would be out of reach.
  SetLayer(GetNode(), layer);
  auto* canvas = GetComponent<orvik::UICanvas>();
  if (!canvas) return;
  // Over Shop the layer is 13, so the tier is 3 and the order 60 + 5 = 65: above the tier's
  // highest module order, 64, and below the next backdrop at 80. Pages and the guide count as tier
  // 0 and give the bar its ordinary order, 0 + 1 + 1 = 2.
  const int tier = layer >= 11 && layer <= 14 ? layer - 10 : 0;
  // Over the tier's own canvases, so that the counts stay in sight above its dialogs.
  canvas->sortingOrder = tier == 0 ? UISceneModuleTable::ModuleSortingOrder(UISceneModuleType::PropertyDisplay,
                                                                            ModuleCanvas::FirstCanvas)
                                   : UISceneModuleTable::TierSortingOrder(tier) + 5;
}

void PropertyDisplayControllor::FollowCurrentModule() {
  PropertyDisplayControllor* bar = Instance();
  UIModuleManager* manager = CurrentUIManager();
  // ShowModule does not make the bar current, so curBoxType names the screen beneath it.
  if (bar && manager) bar->FollowModule(manager->curBoxType);
}
