/*
 * Lays out the dialog for a single level and starts the race from it. Build creates the fixed
 * rows, slots and buttons once and keeps pointers and handles to them; InitData later fills them
 * for a level, and Show refreshes what depends on the character and the stamina. Show leaves the
 * level alone, so a caller picks it with InitData first. StartOnClick combines levelId with the
 * showcase's current character, spends stamina, stores the choice in PlayerData and locks input,
 * and LoadRace follows when the button's bounce ends.
 */
#include "ui/menu/LevelInfoControllor.h"

#include <string>
#include <string_view>
#include <tuple>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/profile/StrengthRecover.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/LevelData.h"
#include "data/tables/MissionData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RewardData.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "services/ads/MediationAdsController.h"
#include "services/rating/RatingController.h"
#include "shared/GameLevelModel.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/loading/LoadingPage.h"
#include "ui/menu/CharacterScreens.h"
#include "ui/menu/PagePoint.h"
#include "ui/modules/DialogBox.h"
#include "ui/modules/EventLayerController.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/QualitySetting.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kSize{860, 500};
constexpr float kMessageSeconds = 2.0f;

// Turns the table's mode text into a caption. Text that doesn't parse as a GameLevelModel gives
// "Race", so a bad table entry still leaves a readable line.
std::string ModeName(int level) {
  const auto mode = ParseEnum<GameLevelModel>(GameLevelData::Instance().GetGameLevelModel(level));
  if (!mode) return "Race";
  switch (*mode) {
    case GameLevelModel::Rank: return "Rank race";
    case GameLevelModel::DualMeet: return "One-on-one duel";
    case GameLevelModel::Weedout: return "Elimination";
    case GameLevelModel::LimitTime: return "Against the clock";
    case GameLevelModel::WuJing: return "Endless";
  }
  // Reached when the parsed mode has no case of its own.
  return "Race";
}

std::string Laps(int count) { return std::to_string(count) + (count == 1 ? " lap" : " laps"); }

}  // namespace

LevelInfoControllor* LevelInfoControllor::Instance() {
  return MenuModule<LevelInfoControllor>(UISceneModuleType::LevelInfo);
}

// The click lambdas hold the component by reference, so it has to live as long as the buttons,
// which hang from the same root. Child names such as "TaskItem0" or "Count" matter: InitData finds
// the nodes by them.
Node& LevelInfoControllor::Build(World& world) {
  Node& root = world.CreateNode("LevelInfo");
  auto& info = root.AddComponent<LevelInfoControllor>();
  auto& tween = root.AddComponent<UIBoxTween>();
  tween.ShowTweenMode = _ShowTweenMode::Enlarge;
  tween.HideTweenMode = _HideTweenMode::Shrink;
  // The title is left empty here because it changes with the level; InitData writes it through
  // LevelText.
  info.goBackButton = &MenuDialog::Frame(root, info, kSize, "");
  info.LevelText = root.Find("Title")->GetComponent<UIText>();
  info.ModeText = &UIFactory::Label(root, "ModeText", {0, 175}, {600, 32}, "", 22.0f, MenuColors::kMutedInk);

  Node& left = world.CreateNode("LeftContent", &root);
  // The resting place. SlideInPanels moves the panel away from this same constant and back to it.
  left.localPosition = kLeftHome;
  info.LeftContent = left.Handle();
  UIFactory::Label(left, "TaskTitle", {-80, 130}, {300, 34}, "Missions", 26.0f, MenuColors::kInk, UIText::Align::Left);
  Node& tasks = world.CreateNode("TaskContainer", &left);
  info.TaskContainer = tasks.Handle();
  for (int i = 0; i < kTaskSlots; ++i) {
    // The rows sit at y 80, 24 and -32: a step of 56 for a height of 48 leaves gaps of 8.
    Node& row = UIFactory::Panel(tasks, "TaskItem" + std::to_string(i), {0, 80.0f - 56.0f * i}, {440, 48},
                                 Color(0.9f, 0.94f, 1.0f, 1.0f)).GetNode();
    UIFactory::Icon(row, "Star", {-194, 0}, {34, 34}, "star_gray").depth = 1;
    // Slightly larger than the grey star and one depth above it, so switching this node on covers
    // the grey one and no swap is needed.
    UIFactory::Icon(row, "Done", {-194, 0}, {36, 36}, "star").depth = 2;
    UIFactory::Label(row, "Desc", {22, 0}, {380, 40}, "", 20.0f, MenuColors::kInk, UIText::Align::Left).depth = 1;
  }
  UIFactory::Label(left, "DropTitle", {-80, -105}, {300, 34}, "Rewards", 26.0f, MenuColors::kInk, UIText::Align::Left);
  Node& drops = world.CreateNode("DropContainer", &left);
  info.DropContainer = drops.Handle();
  for (int i = 0; i < kDropSlots; ++i) {
    // Four slots give x -170, -80, 10 and 100, which leaves 14 between squares 76 wide.
    Node& slot = UIFactory::Panel(drops, "DropItem" + std::to_string(i), {-170.0f + 90.0f * i, -165}, {76, 76},
                                  Color(0.9f, 0.94f, 1.0f, 1.0f)).GetNode();
    UIFactory::Icon(slot, "IconImage", {0, 6}, {50, 50}, "coin_1").depth = 1;
    UIFactory::Label(slot, "Count", {0, -26}, {70, 24}, "", 18.0f, MenuColors::kInk).depth = 2;
  }

  Node& right = world.CreateNode("RightContent", &root);
  right.localPosition = kRightHome;
  info.RightContent = right.Handle();
  UIFactory::Panel(right, "Stand", {0, 40}, {250, 230}, Color(0.82f, 0.9f, 1.0f, 1.0f));
  info.RoleImage = &UIFactory::Icon(right, "RoleImage", {0, 50}, {190, 190}, "role_tobi");
  info.RoleImage->depth = 1;
  info.RoleImage->GetNode().AddComponent<UIBoxCollider>().size = {190, 190};
  info.showcase.AddSwipe(info.RoleImage->GetNode());
  Node& locked = UIFactory::Panel(right, "Locked", {0, 130}, {140, 36}, Color(0, 0, 0, 0.55f), "pill").GetNode();
  locked.GetComponent<UISprite>()->depth = 2;
  UIFactory::Icon(locked, "Lock", {-42, 0}, {24, 24}, "lock").depth = 3;
  UIFactory::Label(locked, "Text", {14, 0}, {90, 30}, "Locked", 20.0f, Color(1)).depth = 3;
  info.LockedGO = locked.Handle();
  info.NameText = &UIFactory::Label(right, "NameText", {0, -95}, {220, 36}, "", 28.0f, MenuColors::kInk);
  info.showcase.AddArrows(right, {0, 50}, 150, 52);
  info.showcase.pagePoint = &PagePoint::Build(right, {0, -125, 0}, PagePoint::kOverPanel);

  // Shares its place with the start button below. SetShowcase keeps just one of the two active, so
  // they never show together after it has run.
  info.goZaohuanButton = &UIFactory::Button(root, "ZaohuanButton", {250, -185}, {220, 70}, "Unlock", MenuColors::kBlue, 28.0f);
  info.goZaohuanButton->onClick.push_back([&info] { info.ZaohuanOnClick(); });
  info.goStartButton = &UIFactory::Button(root, "StartButton", {250, -185}, {220, 74}, "Start", MenuColors::kGreen, 32.0f);
  info.goStartButton->onClick.push_back([&info] { info.StartOnClick(); });
  // Moves the caption left to make room for the stamina icon and the cost. The "-1" is fixed text
  // that mirrors the SpendOne call in StartOnClick, so the two have to change together.
  if (Node* caption = info.goStartButton->GetNode().Find("Label")) caption->localPosition.x = -28.0f;
  UIFactory::Icon(info.goStartButton->GetNode(), "StaminaIcon", {52, 0}, {30, 30}, "strength").depth = 1;
  UIFactory::Label(info.goStartButton->GetNode(), "Cost", {82, 0}, {40, 30}, "-1", 22.0f, Color(1)).depth = 1;
  info.StaminaText = &UIFactory::Label(root, "StaminaText", {250, -237}, {260, 26}, "", 18.0f, MenuColors::kMutedInk);

  // Swallows every touch while the race starts.
  Node& mask = UIFactory::Panel(root, "EventMask", {0, 0}, {4000, 4000}, Color(0, 0, 0, 0), "white").GetNode();
  // Well above the depths 1 to 3 given to the other parts here, and fully transparent, so it
  // covers them without being seen.
  mask.GetComponent<UISprite>()->depth = 50;
  mask.AddComponent<UIBoxCollider>().size = {4000, 4000};
  mask.SetActive(false);
  info.EventMask = mask.Handle();
  return root;
}

// The callback ignores the index it receives, since SetShowcase reads the current character from
// the showcase itself.
void LevelInfoControllor::Init() {
  MenuDialog::Init();
  showcase.onTurned = [this](int) { SetShowcase(); };
  showcase.InitData();
}

std::string LevelInfoControllor::MissionText(int missionId, int target, int level) {
  MissionData& missions = MissionData::Instance();
  // A time mission ignores the target passed in. The level's use time wins if it is above zero,
  // otherwise the level's total time is cut to a whole number. Overwriting target itself also
  // makes the plural below follow the time.
  if (missions.GetMissionType(missionId) == MissionType::LimitTime) {
    const int useTime = GameLevelData::Instance().GetUseTime(level);
    target = useTime > 0 ? useTime : static_cast<int>(LevelData::Instance().GetLevelTotalTime(level));
  }
  std::string text = missions.GetDesc(missionId);
  const std::string number = std::to_string(target);
  // Each capital N is replaced, even inside a word, so descriptions can't use that letter for
  // anything else. With target 3, "Hit N prop{s}" becomes "Hit 3 prop{s}". The search goes on
  // behind the inserted number.
  for (std::size_t at = text.find('N'); at != std::string::npos; at = text.find('N', at + number.size()))
    text.replace(at, 1, number);
  // The table marks where the count's noun takes its plural, so one prop reads as one.
  constexpr std::string_view kPlural = "{s}";
  const std::string_view ending = target == 1 ? "" : "s";
  // Target 1 turns "prop{s}" into "prop", while 0 and 3 both give "props". With an empty ending
  // the marker is still removed and the search resumes at the same spot.
  for (std::size_t at = text.find(kPlural); at != std::string::npos; at = text.find(kPlural, at + ending.size()))
    text.replace(at, kPlural.size(), ending);
  return text;
}

// Fills the dialog for a level and remembers it in levelId, which StartOnClick later stores as the
// selected level. It doesn't open the dialog.
void LevelInfoControllor::InitData(int level) {
  levelId = level;
  if (LevelText) LevelText->SetText("Race " + std::to_string(level));
  if (ModeText) ModeText->SetText(ModeName(level) + ", " + Laps(GameLevelData::Instance().GetCircleCount(level)));
  LevelData& levels = LevelData::Instance();
  PlayerData& player = PlayerData::Instance();
  const std::vector<int> missions = levels.GetMissionIdList(level);
  const std::vector<int> targets = levels.GetMissionNumList(level);
  World& world = GetWorld();
  if (Node* tasks = world.Get(TaskContainer))
    for (int i = 0; i < kTaskSlots; ++i) {
      Node* row = tasks->Find("TaskItem" + std::to_string(i));
      if (!row) continue;
      // Rows without a mission are hidden: two missions leave the third row off. Missions beyond
      // kTaskSlots are not shown. The reward slots below work the same way.
      const bool used = i < static_cast<int>(missions.size());
      row->SetActive(used);
      if (!used) continue;
      // The targets are a separate list matched by position; a mission past its end gets 0 instead
      // of an out-of-range read.
      const int target = i < static_cast<int>(targets.size()) ? targets[i] : 0;
      row->Find("Desc")->GetComponent<UIText>()->SetText(MissionText(missions[i], target, level));
      // The done state is looked up by the mission's position in the level, not by its id, so
      // reordering a level's missions would tick the wrong rows for existing profiles.
      row->Find("Done")->SetActive(player.GetLevelMissionState(level, i));
    }
  const std::vector<int> drops = levels.GetDropItemRewardIdList(level);
  const std::vector<int> counts = levels.GetDropItemRewardIdListCount(level);
  if (Node* slots = world.Get(DropContainer))
    for (int i = 0; i < kDropSlots; ++i) {
      Node* slot = slots->Find("DropItem" + std::to_string(i));
      if (!slot) continue;
      const bool used = i < static_cast<int>(drops.size());
      slot->SetActive(used);
      if (!used) continue;
      slot->Find("IconImage")->GetComponent<UISprite>()->SetSpriteName(RewardData::Instance().GetIconName(drops[i]));
      // A missing count becomes 0 and leaves the label empty; a count of 5 reads "x5".
      const int count = i < static_cast<int>(counts.size()) ? counts[i] : 0;
      slot->Find("Count")->GetComponent<UIText>()->SetText(count > 0 ? "x" + std::to_string(count) : "");
    }
}

void LevelInfoControllor::SetModelIndex(int index) {
  showcase.SetModelIndex(index);
  SetShowcase();
}

void LevelInfoControllor::Show() {
  // StartOnClick leaves the mask on, so a dialog that opens again has to clear it or its buttons
  // would stay covered.
  if (Node* mask = GetWorld().Get(EventMask)) mask->SetActive(false);
  showcase.InitData();
  // Passes true only when a page point is set and its backPos is still empty.
  showcase.InitPagePoint(showcase.pagePoint && showcase.pagePoint->backPos.empty());
  SetShowcase();
  RefreshStamina();
  MenuDialog::Show();
  SlideInPanels();
  GuideTriggers::OnLevelInfoShow();
  // The tutorial's step has the screen: the rating asks another time.
  if (!UIGuideControllor::IsGuiding()) RatingController::Instance().OnLevelDetailShown();
}

// Shifts both panels outwards and tweens them home: the left one starts at x -330 and ends at
// -170, the right one starts at 410 and ends at 250. OutBack carries them slightly past home
// before they settle. Without high quality they simply stay where Build put them.
void LevelInfoControllor::SlideInPanels() {
  if (!QualitySetting::IsHighQuality()) return;
  World& world = GetWorld();
  for (const auto& [panel, home, from] : {std::tuple{LeftContent, kLeftHome, -kSlideDistance},
                                          std::tuple{RightContent, kRightHome, kSlideDistance}}) {
    Node* node = world.Get(panel);
    if (!node) continue;
    node->localPosition = home + glm::vec3(from, 0.0f, 0.0f);
    world.GetTweens().LocalMove(panel, home, kSlideSeconds).SetEase(Ease::OutBack);
  }
}

// Redraws all that depends on the current character: picture, name, lock badge, tint and which of
// the two buttons shows. Run it after each change to the showcase.
void LevelInfoControllor::SetShowcase() {
  ModelData& models = ModelData::Instance();
  const int id = showcase.StateId();
  if (RoleImage) RoleImage->SetSpriteName(models.GetRoleIcon(id));
  if (NameText) NameText->SetText(models.GetName(id));
  const bool owned = showcase.IsOwned();
  if (Node* locked = GetWorld().Get(LockedGO)) locked->SetActive(!owned);
  if (RoleImage) RoleImage->color = owned ? Color(1) : Color(0.45f, 0.45f, 0.5f, 1.0f);
  const UIModuleManager* manager = UIModuleManager::OfScene(false);
  // Unlock is offered only if the scene's manager has the box for it. Otherwise Start stays
  // visible for a character not owned, and StartOnClick answers with a message.
  const bool canUnlock = !owned && manager && manager->GetBox(UISceneModuleType::TalivenZhaohuan);
  goZaohuanButton->GetNode().SetActive(canUnlock);
  goStartButton->GetNode().SetActive(!canUnlock);
}

void LevelInfoControllor::RefreshStamina() {
  if (StaminaText)
    StaminaText->SetText("Stamina: " + std::to_string(PlayerData::Instance().GetItemNum(PlayerData::ItemType::Strength)));
}

void LevelInfoControllor::ZaohuanOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  CharacterScreens::OpenUnlock(showcase.StateId());
}

void LevelInfoControllor::StartOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  PlayerData& player = PlayerData::Instance();
  // Checked before SpendOne, so being turned away for a locked character costs no stamina.
  if (!showcase.IsOwned()) {
    if (DialogBox* box = DialogBox::Instance())
      box->ShowDialog("Unlock " + ModelData::Instance().GetName(showcase.StateId()) + " first", kMessageSeconds);
    return;
  }
  // SpendOne both tests and takes the point. On failure the player gets a message and, where the
  // manager has it, the stamina box.
  if (!StrengthRecover::SpendOne()) {
    if (DialogBox* box = DialogBox::Instance()) box->ShowDialog(kNoStaminaText, kMessageSeconds);
    if (UIModuleManager* manager = UIModuleManager::OfScene(false); manager && manager->GetBox(UISceneModuleType::Strength))
      manager->ShowModule(UISceneModuleType::Strength);
    RefreshStamina();
    return;
  }
  // The point is spent from here on, and nothing below returns early.
  RefreshStamina();
  MediationAdsController::Instance().ShowFullAds();
  player.SetSelectedLevel(levelId);
  player.SetGameMode("Level");
  // All conditions must hold. With 3 failures and a GetLevePlayCount of 5, level 5 qualifies,
  // level 4 doesn't because it is below 5, and level 11 lies beyond the last test drive level.
  isTestDrive = player.GetEachLevelFailCount() >= kTestDriveFailCount && levelId >= player.GetLevePlayCount() &&
                levelId >= kTestDriveFirstLevel && levelId <= kTestDriveLastLevel;
  int selected = showcase.StateId();
  if (isTestDrive && showcase.modelCount > 0) {
    // Turns to the last entry first, because the next line overwrites the slot at modelIndex. The
    // ownership check above was made on the player's own pick, so the lent character is not tested
    // for it.
    showcase.SetModelIndex(showcase.modelCount - 1);
    showcase.modelAllStateIds[showcase.modelIndex] = kTestDriveModel;
    selected = kTestDriveModel;
    SetShowcase();
  }
  player.SetSelectModelIsTestDrive(isTestDrive);
  player.SetSelectedModel(selected);

  // Touches, the Android back key and the event layer are all shut off together, so the player
  // can't press Start twice or leave during the bounce.
  if (Node* mask = GetWorld().Get(EventMask)) mask->SetActive(true);
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(false);
  if (EventLayerController* layers = EventLayerController::Instance()) layers->SetEventLayer(EventLayer::Nothing);
  Node& badge = goStartButton->GetNode();
  // Each half takes 0.175 seconds, and the two yoyo loops, up to 1.15 and back, add up to
  // kStartAnimSeconds. The callback uses this dialog, which must still exist by then.
  GetWorld().GetTweens().Scale(badge.Handle(), glm::vec3(1.15f), kStartAnimSeconds / 2).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
    LoadRace();
  });
}

void LevelInfoControllor::LoadRace() {
  // LoadScene takes no argument, so the destination has to be set before the call.
  GlobalConst::SceneName = SceneType::GameScene;
  LoadingPage::LoadScene();
}
