/*
 * Shows the scrolling map of levels and leads on to a level's detail dialog. The first InitData
 * reads the marker places, spawns a marker for each, sizes the scroll area and lays the road; once
 * items is filled, later calls only repaint the markers from PlayerData. Show repeats InitData,
 * centres the level to beat and starts a short routine that may open its detail unasked. Level n
 * sits at index n - 1 in the positions, the markers and the star list alike, and much of the code
 * rests on that.
 */
#include "ui/menu/LevelSelectControllor.h"

#include <cmath>
#include <string>

#include "data/ConvertTool.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "data/tables/ModelData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UIScrollArea.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/menu/BGManager.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/menu/LevelInfoControllor.h"
#include "ui/menu/LevelSelectItem.h"
#include "ui/menu/MenuDialog.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr const char* kItemsPool = "UIItemsPool";
constexpr float kContentMargin = 140.0f;
constexpr float kRoadDotSpacing = 26.0f;
// Measured from a marker's centre. The marker's button is 96 wide, so the centre of the nearest
// dot stays at least 4 beyond its edge.
constexpr float kRoadClearance = 52.0f;
constexpr float kTapEffectSeconds = 0.35f;

const Color kWonText{193 / 255.0f, 91 / 255.0f, 28 / 255.0f, 1.0f};
const Color kCurrentText{0.0f, 217 / 255.0f, 95 / 255.0f, 1.0f};
const Color kLockedText{100 / 255.0f, 114 / 255.0f, 112 / 255.0f, 1.0f};

}  // namespace

LevelSelectControllor* LevelSelectControllor::Instance() {
  return MenuModule<LevelSelectControllor>(UISceneModuleType::LevelSelect);
}

Node& LevelSelectControllor::Build(World& world) {
  Node& root = world.CreateNode("LevelSelect");
  auto& map = root.AddComponent<LevelSelectControllor>();
  root.AddComponent<UIBoxTween>().ShowTweenMode = _ShowTweenMode::BottomToTop;
  // The map covers the whole screen, whatever its shape.
  UIFactory::Panel(root, "Background", {0, 0}, {4000, 4000}, Color(0.42f, 0.72f, 0.38f, 1.0f), "white").depth = -3;
  // At 460 high around y -65 the view's top edge is at 165, just below the top bar's lower edge at
  // 236 - 68 = 168. Changing either size or place means checking the other.
  map.scrollArea = &UIFactory::ScrollArea(root, "ScrollArea", {0, -65}, {1000, kVisibleLength},
                                          UIScrollArea::Direction::Vertical, 1000.0f);
  Node& content = *world.Get(map.scrollArea->content);
  map.RoadItemContainer = world.CreateNode("RoadItemContainer", &content).Handle();
  map.LevelItemContainer = world.CreateNode("LevelItemContainer", &content).Handle();
  // Belongs to the scrolled content, so the tap ring moves with the marker it was played on.
  UISprite& tap = UIFactory::Icon(content, "DianJiPS", {0, 0}, {130, 130}, "ring", Color(1, 1, 1, 0.9f));
  tap.depth = 5;
  tap.GetNode().SetActive(false);
  map.DianJiPS = tap.GetNode().Handle();

  // The bars lie above the scrolled map, which they never overlap: the counter bar's band on
  // top (the back button at its left), the title and the stars won below it.
  UIFactory::Panel(root, "TopBar", {0, 236}, {4000, 136}, Color(0.12f, 0.3f, 0.2f, 0.85f), "white");
  UIButton& back = UIFactory::Button(root, "BackButton", {-420, 262}, {130, 54}, "Back", MenuColors::kOrange, 24.0f);
  back.onClick.push_back([&map] { map.Back(); });
  UIFactory::Label(root, "Title", {0, 198}, {400, 50}, "Choose a level", 32.0f, Color(1));
  UIFactory::Icon(root, "StarIcon", {340, 198}, {34, 34}, "star");
  map.StarCountText = &UIFactory::Label(root, "StarCountText", {418, 198}, {120, 40}, "0", 24.0f, Color(1), UIText::Align::Left);
  return root;
}

// Reads "level1", "level2" and so on until a key is missing, so a gap ends the map: with level1,
// level2 and level4 there are two places. An unreadable file gives an empty list and a logged
// error.
std::vector<glm::vec3> LevelSelectControllor::LoadPositions() {
  std::vector<glm::vec3> positions;
  const auto text = Resources::LoadText("Data/LevelItemJsonData");
  const auto document = text ? JsonText::Parse(*text, "Data/LevelItemJsonData") : std::nullopt;
  if (!document || !document->is_object()) {
    Log::Error("Data/LevelItemJsonData: not a JSON object of level positions; the map is empty");
    return positions;
  }
  for (int n = 1;; ++n) {
    const auto entry = document->find("level" + std::to_string(n));
    if (entry == document->end()) break;
    const auto xyz = entry->is_string() ? ConvertTool::StringToVector3(entry->get<std::string>(), ',', false) : std::nullopt;
    // Stops at a bad entry instead of skipping it, since a skipped one would move each later level
    // to the place of the one before.
    if (!xyz) {
      Log::Error("Data/LevelItemJsonData: level", n, " is not three numbers x,y,z; the map stops before it");
      break;
    }
    positions.push_back(*xyz);
  }
  return positions;
}

void LevelSelectControllor::Init() {
  InitData();
  UIBoxBase::Init();
}

void LevelSelectControllor::InitData() {
  PlayerData& player = PlayerData::Instance();
  CurChallengeLevel = player.GetCurrentChallengeLevel();
  const std::vector<int> stars = player.GetLevelStarState();
  World& world = GetWorld();
  Node* container = world.Get(LevelItemContainer);
  if (!container) return;
  // The markers are built only while there are none. If the file gave no places, the list stays
  // empty and the next call reads the file again.
  if (items.empty()) {
    const std::vector<glm::vec3> positions = LoadPositions();
    Pool& pool = world.GetPools().Get(kItemsPool);
    if (!pool.HasTemplate("LevelItem")) pool.RegisterTemplate("LevelItem", LevelSelectItem::Build);
    for (int n = 1; n <= static_cast<int>(positions.size()); ++n) {
      Node* marker = pool.Spawn("LevelItem", container);
      // Ends the loop rather than leaving a hole, so items[n - 1] still belongs to level n.
      if (!marker) break;
      marker->SetName("LevelItem" + std::to_string(n));
      marker->localPosition = positions[n - 1];
      // Set outright because a pooled node can carry values from earlier use.
      marker->localScale = glm::vec3(1.0f);
      items.push_back(marker->GetComponent<LevelSelectItem>());
    }
    float length = 0.0f;
    // The map runs downwards from y 0, so the lowest marker decides the length: one at y -900
    // gives 900 + 140 = 1040.
    for (const glm::vec3& at : positions) length = std::max(length, -at.y + kContentMargin);
    scrollArea->contentLength = length;
    LayRoad(positions);
  }
  int total = 0;
  for (int n = 1; n <= static_cast<int>(items.size()); ++n) {
    SetItemState(*items[n - 1], n, stars);
    // Only levels that have a marker count, so the total fits the maximum shown beside it, which
    // is kStars for each marker.
    if (n <= static_cast<int>(stars.size())) total += stars[n - 1];
  }
  if (StarCountText)
    StarCountText->SetText(std::to_string(total) + "/" + std::to_string(LevelSelectItem::kStars * items.size()));
}

// Picks one of three looks, and the star list is asked first. With four star entries and level 5
// to beat, level 4 is won, 5 is current and 6 is locked. Each branch sets the same group of
// properties, so a marker can go from any look to another without leftovers.
void LevelSelectControllor::SetItemState(LevelSelectItem& item, int level, const std::vector<int>& stars) {
  item.SetLevelText(level);
  // Switched off up front because this marker may have been the current one at the last refresh;
  // only the current branch turns it on again.
  if (Node* glow = GetWorld().Get(item.LevelPS)) glow->SetActive(false);
  if (level <= static_cast<int>(stars.size())) {
    item.SetIconImage(LevelData::Instance().GetLevelIcon(level));
    item.SetButtonEnable(true);
    item.SetLockFlag(false);
    item.ShowStar(true);
    item.SetStarCount(stars[level - 1]);
    item.LevelText->color = kWonText;
  } else if (level == CurChallengeLevel) {
    item.SetIconHeadImage(ModelData::Instance().GetPlayerIcon(PlayerData::Instance().GetSelectedModel()));
    item.SetButtonEnable(true);
    item.SetLockFlag(false);
    item.ShowLevelPS();
    item.ShowStar(true);
    item.SetStarCount(0);
    item.LevelText->color = kCurrentText;
  } else {
    // Happens when the star list is shorter than the progress: with four entries and level 6 to
    // beat, level 5 is logged and drawn as locked.
    if (level < CurChallengeLevel) Log::Error("star State: level ", level, " is won but has no star entry");
    item.SetIconHeadGrayImage("lock");
    item.SetButtonEnable(false);
    item.SetLockFlag(true);
    item.ShowStar(false);
    item.LevelText->color = kLockedText;
  }
}

// Puts dots on the straight line between neighbouring markers. For a distance of 200 there are 7
// steps of about 28.6; the dots at 57, 86, 114 and 143 stay, while those at 29 and 171 fall within
// the clearance. Markers closer than twice the clearance get no dots, and two at the same place
// give 0 steps, so nothing is divided by zero.
void LevelSelectControllor::LayRoad(const std::vector<glm::vec3>& positions) {
  Node* road = GetWorld().Get(RoadItemContainer);
  if (!road) return;
  int dot = 0;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const glm::vec3 from = positions[i - 1], to = positions[i];
    const float length = glm::length(glm::vec2(to - from));
    const int steps = static_cast<int>(length / kRoadDotSpacing);
    for (int s = 1; s < steps; ++s) {
      // The road stops short of the markers' rings.
      const float along = length * static_cast<float>(s) / steps;
      if (along < kRoadClearance || along > length - kRoadClearance) continue;
      const glm::vec3 at = from + (to - from) * (static_cast<float>(s) / steps);
      UIFactory::Icon(*road, "Road" + std::to_string(dot++), {at.x, at.y}, {16, 16}, "circle", Color(0.95f, 0.9f, 0.7f, 1.0f));
    }
  }
}

LevelSelectItem* LevelSelectControllor::Item(int level) const {
  return level >= 1 && level <= static_cast<int>(items.size()) ? items[level - 1] : nullptr;
}

// InitData comes first, as centring needs the markers and the up-to-date CurChallengeLevel. When
// that level lies past the last marker, Item gives null and both scroll position and first focus
// are left alone.
void LevelSelectControllor::Show() {
  InitData();
  UIBoxBase::Show();
  if (BGManager* background = BGManager::Instance()) background->Hide();
  if (const LevelSelectItem* current = Item(CurChallengeLevel)) {
    SetCenterPosition(current->GetNode());
    // The keys start on the level to beat, as the player's eye does.
    if (current->goLevelButton) PublicSceneObject::Instance().firstFocus = current->goLevelButton->GetNode().Handle();
  }
  StartRoutine("DelayShowLevelInfo", DelayShowLevelInfo());
}

Routine LevelSelectControllor::DelayShowLevelInfo() {
  co_await WaitForSeconds{kDelayShowLevelInfo};
  // The map stays alone only if it was entered with bMainInterfaceEnter set and offerTime holds.
  // Entered that way, level 3 normally opens its detail and level 4 doesn't; without the flag the
  // detail opens at either level.
  const bool offerTime = GlobalConst::ShowModuleType == UISceneModuleType::LevelInfo || CurChallengeLevel >= kAutoOpenBelowLevel;
  // The offers that would greet a returning player are not part of this game.
  if (offerTime && bMainInterfaceEnter) co_return;
  UIModuleManager* manager = UIModuleManager::OfScene(false);
  // The player may have moved on during the wait, so the detail opens only if the map is still the
  // current box.
  if (!manager || manager->curBoxType != UISceneModuleType::LevelSelect) co_return;
  if (LevelInfoControllor* detail = LevelInfoControllor::Instance()) detail->InitData(CurChallengeLevel);
  manager->ShowModule(UISceneModuleType::LevelInfo);
  GuideTriggers::OnLevelInfoOpenedFromMap();
}

// Accepts a marker's node or one below it. Going back through Item by levelId means that only a
// marker held by this map is scrolled to.
void LevelSelectControllor::SetCenterPosition(const Node& marker) {
  if (!scrollArea) return;
  const LevelSelectItem* item = marker.GetComponent<LevelSelectItem>();
  if (!item) item = marker.GetComponentInParent<LevelSelectItem>();
  if (const LevelSelectItem* found = item ? Item(item->levelId) : nullptr) scrollArea->ScrollToItem(found->GetNode());
}

void LevelSelectControllor::PlayDianJiPS(glm::vec3 position) {
  Node* effect = GetWorld().Get(DianJiPS);
  if (!effect) return;
  effect->SetActive(true);
  effect->SetWorldPosition(position);
  effect->localScale = glm::vec3(0.6f);
  GetWorld().GetTweens().Scale(effect->Handle(), glm::vec3(1.3f), kTapEffectSeconds).OnComplete([this] {
    // Looks the node up again through its handle, since it may be gone by the time the tween ends.
    if (Node* done = GetWorld().Get(DianJiPS)) done->SetActive(false);
  });
}

void LevelSelectControllor::Hide() {
  UIBoxBase::Hide();
  // Cleared on closing, so the flag holds for one visit and has to be set again before the next.
  bMainInterfaceEnter = false;
  if (BGManager* background = BGManager::Instance()) background->Show();
  if (UIModuleManager* manager = UIModuleManager::OfScene(false)) manager->HideModule(UISceneModuleType::LevelSelect);
}

void LevelSelectControllor::Back() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}
