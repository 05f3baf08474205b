/*
 * Shows one character's kart at a time on a turning stand and leads from there to the races, the
 * upgrade and the other menu screens. Build lays out the nodes and wires the clicks, Init spawns
 * the karts and hooks the events, and Show brings the buttons, badges and texts up to date before
 * the guide and the rating get their turn. The showcase holds the selected index, and ShowModel
 * and SetButtonData read it from there, so it has to change before they run. The daily badges are
 * instead polled by Update.
 */
#include "ui/menu/MainInterfaceControllor.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "data/GlobalConst.h"
#include "data/ToolController.h"
#include "data/daily/AchievementCheckManager.h"
#include "data/daily/ConvertCenter.h"
#include "data/daily/DailyMissionCheckManager.h"
#include "data/daily/LuckyWheel.h"
#include "data/daily/SignInCalendar.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "services/ads/MediationAdsController.h"
#include "services/rating/RatingController.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/loading/LoadingPage.h"
#include "ui/menu/CharacterScreens.h"
#include "ui/menu/LevelInfoControllor.h"
#include "ui/menu/LevelSelectControllor.h"
#include "ui/menu/LockTipControllor.h"
#include "ui/menu/MenuDialog.h"
#include "ui/menu/PagePoint.h"
#include "ui/modules/DialogBox.h"
#include "ui/modules/FocusPoint.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/property/ShopParts.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr const char* kCharactersPool = "CharactersPool";
constexpr float kMessageSeconds = 2.0f;

// The screens the main screen leads to beside the races, each a button with its caption and
// place; hidden while this build has no such screen.
struct SideButtonEntry {
  const char* name;
  const char* caption;
  // SideButton tests the first character, so an entry without an icon needs an empty string here,
  // not a null pointer.
  const char* icon;
  glm::vec2 position;
  UISceneModuleType module;
};
constexpr glm::vec2 kSideButton{150, 54};
// Screens of the player's own on the left; the offers and events (none in this game) on the
// right, under the counter bar and the settings.
const SideButtonEntry kModuleButtons[] = {
    {"SignInButton", "Sign in", "activity_signin", {-415, 190}, UISceneModuleType::SignIn},
    {"MissionButton", "Missions", "activity_dailymission", {-415, 136}, UISceneModuleType::DailyMission},
    {"AchieveButton", "Trophies", "activity_achievement", {-415, 82}, UISceneModuleType::Achievement},
    {"TurnplateButton", "Lucky wheel", "activity_turnplate", {-415, 28}, UISceneModuleType::Turnplate},
    {"ConversionButton", "Convert", "apple_1", {-415, -26}, UISceneModuleType::ConvertCenter},
    {"ExchangeCodeButton", "Codes", "", {-415, -80}, UISceneModuleType::ExchangeCode},
    {"ExchangeActivityButton", "Exchange", "", {-415, -134}, UISceneModuleType::ExchangeActivity},
    {"ComplainButton", "Feedback", "", {-415, -188}, UISceneModuleType::Complain},
    {"ActivityButton", "Events", "", {415, 130}, UISceneModuleType::Activity},
    {"ShopButton", "Shop", "coin_1", {415, 76}, UISceneModuleType::Shop},
    {"MonthCardGiftButton", "Month card", "", {415, 22}, UISceneModuleType::MonthCardGift},
    {"DiscountGiftButton", "Offers", "", {415, -32}, UISceneModuleType::DiscountGift},
    {"TalivenFamilyButton", "Family", "", {415, -86}, UISceneModuleType::TalivenFamily},
    {"SmashEggButton", "Eggs", "coloregg_1", {415, -140}, UISceneModuleType::SmashEgg},
};

// A red counter in the button's corner: its parent shows only while the count is positive.
UIText& Badge(UIButton& button, glm::vec2 corner) {
  // The count must stay a direct child of this circle: SetBadge reaches the circle through the
  // label's parent and switches both off together.
  Node& holder = UIFactory::Icon(button.GetNode(), "Badge", corner, {30, 30}, "circle", MenuColors::kRed).GetNode();
  holder.GetComponent<UISprite>()->depth = FocusPoint::kBadgeDepth;
  UIText& count = UIFactory::Label(holder, "Count", {0, 0}, {30, 30}, "0", 18.0f, Color(1));
  count.depth = FocusPoint::kBadgeDepth + 1;
  // Hidden from the start, so the placeholder "0" is not seen before the first SetBadge with a
  // positive count.
  holder.SetActive(false);
  return count;
}

UIButton& SideButton(Node& root, const SideButtonEntry& side) {
  // Small enough that "Lucky wheel" clears its icon.
  UIButton& button = UIFactory::Button(root, side.name, side.position, kSideButton, side.caption, MenuColors::kBlue, 18.0f);
  if (*side.icon) {
    // The button reaches 75 to the left of its centre, so the icon sits at -75 + 22 = -53 and
    // covers -69 to -37. The caption is then moved 18 to the right to make room for it.
    UIFactory::Icon(button.GetNode(), "Icon", {-kSideButton.x / 2 + 22, 0}, {32, 32}, side.icon).depth = 1;
    if (Node* label = button.GetNode().Find("Label")) label->localPosition.x = 18.0f;
  }
  return button;
}

// Can be null, so each caller tests the result before using it.
UIModuleManager* Menu() { return UIModuleManager::OfScene(false); }

// Without a dialog box in the scene the message is dropped silently.
void Message(const std::string& text) {
  if (DialogBox* box = DialogBox::Instance()) box->ShowDialog(text, kMessageSeconds);
}

}  // namespace

MainInterfaceControllor* MainInterfaceControllor::Instance() {
  return MenuModule<MainInterfaceControllor>(UISceneModuleType::MainInterface);
}

Node& MainInterfaceControllor::Build(World& world) {
  Node& root = world.CreateNode("MainInterface");
  auto& main = root.AddComponent<MainInterfaceControllor>();
  UIText& title = UIFactory::Label(root, "Title", {-330, 252}, {320, 70}, LoadingPage::kGameName, 46.0f, Color(1), UIText::Align::Left);
  title.shadow = true;
  title.shadowOffset = {3, -3};

  // The stage: swiping anywhere over the kart turns the showcase, as the arrows do.
  Node& stage = UIFactory::Panel(root, "ModelTouchArea", {0, 20}, {420, 300}, Color(1, 1, 1, 0), "white").GetNode();
  // The panel is drawn with zero alpha; it is there to give the swipe a collider of the same 420
  // by 300 area.
  stage.AddComponent<UIBoxCollider>().size = {420, 300};
  main.showcase.AddSwipe(stage);
  main.showcase.AddArrows(root, {0, 20}, 235, 64);

  // Centred at -128 and 80 high, the plate covers y from -168 to -88. That holds both the name
  // (-132 to -90) and the description (-160 to -130), so moving one of the three means checking
  // the others.
  UISprite& plate = UIFactory::Panel(root, "NamePlate", {0, -128}, {440, 80}, Color(0, 0, 0, 0.35f), "pill");
  plate.depth = -1;
  main.NameText = &UIFactory::Label(root, "NameText", {0, -111}, {400, 42}, "", 32.0f, Color(1));
  main.DescText = &UIFactory::Label(root, "DescText", {0, -145}, {420, 30}, "", 19.0f, Color(1, 1, 1, 0.9f));
  Node& locked = UIFactory::Panel(root, "Locked", {0, 110}, {150, 40}, Color(0, 0, 0, 0.55f), "pill").GetNode();
  UIFactory::Icon(locked, "Lock", {-45, 0}, {26, 26}, "lock").depth = 1;
  UIFactory::Label(locked, "Text", {15, 0}, {100, 34}, "Locked", 22.0f, Color(1)).depth = 1;
  main.LockedGO = locked.Handle();
  main.pagePoint = &PagePoint::Build(root, {0, -184, 0});
  // One set of points shared by two users: the showcase works with it, and Show looks at its
  // backPos to tell whether the points were made yet.
  main.showcase.pagePoint = main.pagePoint;

  // The races and the character's upgrade along the bottom.
  main.goLevelGameButton = &UIFactory::Button(root, "LevelGameButton", {345, -245}, {230, 84}, "Race", MenuColors::kGreen, 34.0f);
  main.goLevelGameButton->onClick.push_back([&main] { main.LevelGameOnClick(); });
  main.goClassicGameButton = &UIFactory::Button(root, "ClassicGameButton", {105, -245}, {210, 74}, "Endless", MenuColors::kOrange, 28.0f);
  main.goClassicGameButton->onClick.push_back([&main] { main.ClassicGameOnClick(); });
  main.goMaxLevelButton = &UIFactory::Button(root, "MaxLevelButton", {-125, -245}, {200, 80}, "Upgrade", MenuColors::kBlue, 26.0f);
  main.goMaxLevelButton->onClick.push_back([&main] { main.MaxLevelOnClick(); });
  main.UpgradeCountText = &Badge(*main.goMaxLevelButton, {88, 28});
  // Being listed here lets RefreshModuleButtons hide the button when the menu has no character
  // screen. The two race buttons are not listed and stay visible.
  main.moduleButtons.push_back({main.goMaxLevelButton, UISceneModuleType::CharacterDetail});
  // The price sits on the button, under its caption.
  Node& upgrade = main.goMaxLevelButton->GetNode();
  if (Node* caption = upgrade.Find("Label")) caption->localPosition.y = 13.0f;
  Node& cost = upgrade.GetWorld().CreateNode("UpgradeCost", &upgrade);
  cost.localPosition = {0, -19, 0};
  // The coin and the jewel take the same spot; SetButtonData switches exactly one of them on.
  main.CoinTypeGO = UIFactory::Icon(cost, "CoinType", {-36, 0}, {24, 24}, "coin_1").GetNode().Handle();
  main.JewelTypeGO = UIFactory::Icon(cost, "JewelType", {-36, 0}, {24, 24}, "jewel_1").GetNode().Handle();
  main.upgradeCostText = &UIFactory::Label(cost, "CostText", {10, 0}, {80, 26}, "", 19.0f, Color(1));
  for (const NodeHandle part : {main.CoinTypeGO, main.JewelTypeGO}) world.Get(part)->GetComponent<UISprite>()->depth = 1;
  main.upgradeCostText->depth = 1;

  // Under the counter bar, which takes the top right corner.
  UIButton& setting = UIFactory::Button(root, "SettingButton", {425, 195}, {130, 52}, "Settings", MenuColors::kBlue, 22.0f);
  setting.onClick.push_back([&main] { main.OpenModuleOnClick(UISceneModuleType::Setting); });
  main.moduleButtons.push_back({&setting, UISceneModuleType::Setting});
  for (const SideButtonEntry& side : kModuleButtons) {
    UIButton& button = SideButton(root, side);
    // A copy for the handler to capture by value, as the click comes long after this loop has
    // ended.
    const UISceneModuleType module = side.module;
    button.onClick.push_back([&main, module] { main.OpenModuleOnClick(module); });
    main.moduleButtons.push_back({&button, module});
    UIText* badge = nullptr;
    // Modules with a counter get their label stored in the matching member. At (68, 22) on a
    // button of half size 75 by 27, the 30 wide circle sticks out 8 to the right and 10 above.
    switch (module) {
      case UISceneModuleType::SignIn: main.SignInCountText = badge = &Badge(button, {68, 22}); break;
      case UISceneModuleType::Achievement: main.AchievementCountText = badge = &Badge(button, {68, 22}); break;
      case UISceneModuleType::DailyMission: main.TaskCountText = badge = &Badge(button, {68, 22}); break;
      case UISceneModuleType::ConvertCenter: main.ConvertCountText = badge = &Badge(button, {68, 22}); break;
      case UISceneModuleType::Turnplate: main.TurnplateCountText = badge = &Badge(button, {68, 22}); break;
      case UISceneModuleType::ExchangeActivity: main.exchangeActivityCountText = badge = &Badge(button, {68, 22}); break;
      case UISceneModuleType::SmashEgg: main.smashEggCountText = badge = &Badge(button, {68, 22}); break;
      default: break;
    }
  }
  // Two lines in the corner the side buttons leave free: on one line it ran under Upgrade.
  UIFactory::Label(root, "Hint", {-370, -272}, {230, 44}, "Arrows move, Enter selects, Esc goes back", 16.0f,
                   Color(1, 1, 1, 0.8f), UIText::Align::Left);
  return root;
}

void MainInterfaceControllor::Init() {
  UIBoxBase::Init();
  InitData();
  // The handler captures this screen, so its id is kept for OnDestroy to remove it; a later model
  // change would otherwise call into a destroyed object.
  modelChangeListener =
      PlayerData::Instance().UpdateModelChangeEvent.Add([this](const int& modelId) { UpgradeModel(modelId); });
  showcase.onTurned = [this](int) { OnTurned(); };
}

void MainInterfaceControllor::OnDestroy() {
  PlayerData::Instance().UpdateModelChangeEvent.Remove(modelChangeListener);
}

void MainInterfaceControllor::InitData() {
  showcase.InitData();
  World& world = GetWorld();
  // The karts are spawned once and then reused by switching them on and off; a living container
  // means there is nothing to build.
  if (!world.IsAlive(modelListContainer)) {
    Node& container = world.CreateNode("ModelListContainer");
    modelListContainer = container.Handle();
    Pool& characters = world.GetPools().Get(kCharactersPool);
    ModelData& models = ModelData::Instance();
    for (int i = 0; i < showcase.modelCount; ++i) {
      Node* model = characters.Spawn(models.GetPrefabName(showcase.modelAllStateIds[i]), &container);
      // A failed spawn still adds an empty handle. This keeps position i in modelTranArr the same
      // character as position i in the showcase, which ShowModel relies on.
      modelTranArr.push_back(model ? model->Handle() : NodeHandle{});
    }
  }
  ShowModel(false);
}

// Leaves only the showcase's current kart active. With dropIn it also falls into place, which is
// wanted when the player turns the showcase but not when the screen is merely refreshed.
void MainInterfaceControllor::ShowModel(bool dropIn) {
  World& world = GetWorld();
  for (int i = 0; i < static_cast<int>(modelTranArr.size()); ++i) {
    Node* model = world.Get(modelTranArr[i]);
    if (!model) continue;
    const bool shown = i == showcase.modelIndex;
    model->SetActive(shown);
    if (!shown || !dropIn) continue;
    // The kart has to be put at the top before the tween starts: it then falls 50 units to the
    // origin in 0.1 seconds.
    model->localPosition = glm::vec3(0.0f, kDropHeight, 0.0f);
    world.GetTweens().LocalMove(model->Handle(), glm::vec3(0.0f), kDropSeconds);
  }
}

void MainInterfaceControllor::RefreshDailyBadges() {
  // Reset here and not in Update, so a refresh made by Show also puts the next timed one off by a
  // full second.
  badgeWait = kBadgeSeconds;
  SetSignInCount(SignInBadgeCount());
  SetAchievementCount(AchievementBadgeCount());
  SetTaskCount(DailyMissionBadgeCount());
  SetConvertCount(ConvertCenterBadgeCount());
  SetTurnplateCount(TurnplateBadgeCount());
}

// Runs on unscaled time, so the badges and the stand do not depend on the game's time scale. At 25
// degrees a second the kart needs 14.4 seconds for a full turn.
void MainInterfaceControllor::Update() {
  // The daily badges follow the clock (a wheel spin coming ready) and the dialogs' changes.
  badgeWait -= GetWorld().time.unscaledDeltaTime;
  // The wait starts at zero, so without an earlier refresh the first Update does one at once.
  if (badgeWait <= 0.0f) RefreshDailyBadges();
  // The stand turns slowly so the kart is seen from every side; a look only.
  if (Node* container = GetWorld().Get(modelListContainer))
    container->localRotation =
        glm::angleAxis(glm::radians(kTurntableSpeed * GetWorld().time.unscaledDeltaTime), glm::vec3(0, 1, 0)) *
        container->localRotation;
}

// Selects a kart from code, without the drop and the voice that OnTurned adds for a player's turn.
// The index goes first because the three calls after it depend on it.
void MainInterfaceControllor::SetModelIndex(int index) {
  showcase.SetModelIndex(index);
  showcase.InitPagePoint(false);
  ShowModel(false);
  SetButtonData();
}

// Ignores the index passed to the callback and reads the showcase's own, which therefore must
// already have moved on when it calls.
void MainInterfaceControllor::OnTurned() {
  ShowModel(true);
  ModelData& models = ModelData::Instance();
  AudioManger& audio = AudioManger::Instance();
  audio.PlaySoundByName(models.GetTalivenSound(showcase.StateId()));
  SetButtonData();
}

// Rewrites what depends on the selected character: texts, lock, price, upgrade badge and caption.
// It has to run after any change of selection, ownership or level, since Update does not repeat
// it.
void MainInterfaceControllor::SetButtonData() {
  ModelData& models = ModelData::Instance();
  const int id = showcase.StateId();
  if (NameText) NameText->SetText(models.GetName(id));
  if (DescText) DescText->SetText(models.GetDesc(id));
  World& world = GetWorld();
  if (Node* locked = world.Get(LockedGO)) locked->SetActive(!showcase.IsOwned());
  // Ownership is part of the test so that a locked character shows its price and not "Max". For an
  // owned one with a top level of 5, level 4 still shows the cost and level 5 shows "Max".
  const bool maxed = showcase.IsOwned() && showcase.ModelLevel() >= models.GetMaxLevel(id);
  // Any cost type other than "Jewel" is shown with the coin.
  const bool jewel = models.GetUpgradeCostType(id) == "Jewel";
  if (Node* coin = world.Get(CoinTypeGO)) coin->SetActive(!jewel);
  if (Node* gem = world.Get(JewelTypeGO)) gem->SetActive(jewel);
  if (upgradeCostText) upgradeCostText->SetText(maxed ? "Max" : ShopParts::Thousands(models.GetUpgradeCost(id)));
  // The character screen's own rule, so the badge promises what its button sells.
  SetUpgradeCount(ToolController::GetTipCounnt(id));
  if (goMaxLevelButton)
    if (Node* caption = goMaxLevelButton->GetNode().Find("Label"))
      if (auto* text = caption->GetComponent<UIText>()) text->SetText(showcase.IsOwned() ? "Upgrade" : "Unlock");
}

// The id is ignored, since the model that changed need not be the one on show. The showcase is set
// up again first because SetButtonData asks it for ownership and level.
void MainInterfaceControllor::UpgradeModel(int /*modelId*/) {
  showcase.InitData();
  SetButtonData();
}

// Runs on every Show, so a box that joins the manager later gets its button the next time this
// screen opens. With no manager the listed buttons are all hidden.
void MainInterfaceControllor::RefreshModuleButtons() {
  const UIModuleManager* manager = Menu();
  for (const ModuleButton& entry : moduleButtons)
    entry.button->GetNode().SetActive(manager && manager->GetBox(entry.module));
}

void MainInterfaceControllor::Show() {
  UIBoxBase::Show();
  RefreshModuleButtons();
  RefreshDailyBadges();
  // The showcase comes before the points, the kart and the texts, which are drawn from its state.
  showcase.InitData();
  // Passes true only while the points have no positions yet, so later openings do not ask for them
  // again.
  showcase.InitPagePoint(pagePoint && pagePoint->backPos.empty());
  ShowModel(false);
  SetButtonData();
  // Has to come before the rating below: a tutorial step begun here must already count in
  // IsGuiding, or both could claim the screen.
  GuideTriggers::OnMainInterfaceShow(*this);
  // The tutorial's step has the screen: the rating asks another time.
  if (!UIGuideControllor::IsGuiding()) RatingController::Instance().OnMainScreenShown(Device::Presentation());
}

// Does not go through UIBoxBase::Hide: the node is switched off directly and put back at the
// origin, and then the manager is told.
void MainInterfaceControllor::Hide() {
  GetNode().SetActive(false);
  GetNode().localPosition = glm::vec3(0.0f);
  if (UIModuleManager* manager = Menu()) manager->HideModule(UISceneModuleType::MainInterface);
}

// Nothing lies behind the main screen, so back opens the exit dialog and leaves this screen shown.
void MainInterfaceControllor::Back() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (UIModuleManager* manager = Menu()) manager->ShowModule(UISceneModuleType::ExitGame);
}

void MainInterfaceControllor::OpenModuleOnClick(UISceneModuleType type) {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (UIModuleManager* manager = Menu()) manager->ShowModule(type);
}

void MainInterfaceControllor::OpenUnlock() {
  UIModuleManager* manager = Menu();
  if (manager && manager->GetBox(UISceneModuleType::TalivenZhaohuan)) {
    CharacterScreens::OpenUnlock(showcase.StateId());
    return;
  }
  Message("Unlock " + ModelData::Instance().GetName(showcase.StateId()) + " first");
}

void MainInterfaceControllor::MaxLevelOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // Takes the showcase's index, whereas OpenUnlock passes a state id; the two are not
  // interchangeable.
  CharacterScreens::OpenDetail(showcase.modelIndex);
}

void MainInterfaceControllor::LevelGameOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // With the guide enabled and level 4 as the one to beat, the player may go on to the map with a
  // character not yet owned. Otherwise such a character leads to its unlock first.
  const bool guidedToSecondCharacter =
      GlobalConst::LeftRoleGuideEnabled() && PlayerData::Instance().GetCurrentChallengeLevel() == 4;
  if (!guidedToSecondCharacter && !showcase.IsOwned()) {
    OpenUnlock();
    return;
  }
  // The map's flag and the level page's kart are set before ShowModule, so both are in place when
  // the map opens. The second carries the kart chosen here over to the level's page.
  if (LevelSelectControllor* map = LevelSelectControllor::Instance()) map->bMainInterfaceEnter = true;
  if (LevelInfoControllor* detail = LevelInfoControllor::Instance()) detail->showcase.SetModelIndex(showcase.modelIndex);
  if (UIModuleManager* manager = Menu()) manager->ShowModule(UISceneModuleType::LevelSelect);
}

void MainInterfaceControllor::ClassicGameOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (!showcase.IsOwned()) {
    OpenUnlock();
    return;
  }
  PlayerData& player = PlayerData::Instance();
  // Reaching the unlock level is enough: were it 8, a player at level 7 would get the tip and one
  // at level 8 would race. The tip's text is filled in before its box is shown.
  if (player.GetCurrentChallengeLevel() < GlobalConst::UnlockWujinLevel()) {
    if (LockTipControllor* tip = LockTipControllor::Instance()) tip->InitData(LockTipType::LockTip);
    if (UIModuleManager* manager = Menu()) manager->ShowModule(UISceneModuleType::LockTip);
    return;
  }
  MediationAdsController::Instance().ShowFullAds();
  // Mode, character and the cleared test drive flag are the race's settings, so they are set and
  // saved before the scene changes.
  player.SetGameMode("WuJin");
  player.SetSelectedModel(showcase.StateId());
  player.SetSelectModelIsTestDrive(false);
  player.SaveData();
  // LoadScene takes no argument; the scene to go to is named here beforehand.
  GlobalConst::SceneName = SceneType::GameScene;
  LoadingPage::LoadScene();
}

// Tolerates a null label, so the setters below can be called before Build has made their badges. A
// count of 3 shows "3", while 0 or less is still written but its circle is hidden.
void MainInterfaceControllor::SetBadge(UIText* text, int count) {
  if (!text) return;
  text->SetText(std::to_string(count));
  if (Node* holder = text->GetNode().Parent()) holder->SetActive(count > 0);
}

void MainInterfaceControllor::SetSignInCount(int count) { SetBadge(SignInCountText, count); }
void MainInterfaceControllor::SetAchievementCount(int count) { SetBadge(AchievementCountText, count); }
void MainInterfaceControllor::SetTaskCount(int count) { SetBadge(TaskCountText, count); }
void MainInterfaceControllor::SetConvertCount(int count) { SetBadge(ConvertCountText, count); }
void MainInterfaceControllor::SetTurnplateCount(int count) { SetBadge(TurnplateCountText, count); }
// RefreshDailyBadges leaves this count and the egg count alone, so they keep the value last set.
void MainInterfaceControllor::SetExchangeActivityCount(int count) { SetBadge(exchangeActivityCountText, count); }
void MainInterfaceControllor::SetSmashEggCount(int count) { SetBadge(smashEggCountText, count); }
// Follows the selected character, so SetButtonData sets it and the timed refresh does not.
void MainInterfaceControllor::SetUpgradeCount(int count) { SetBadge(UpgradeCountText, count); }
