#include "props/placement/CreatePropManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/vec3.hpp>

#include "data/ConvertTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/ItemGroupData.h"
#include "data/tables/WuJingConfigData.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/pickups/ItemBase.h"
#include "props/placement/ItemOtherInfo.h"
#include "race/car/CarMove.h"
#include "platform/LookRotation.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/session/RaceStepOrder.h"
#include "race/track/RoadPath.h"
#include "race/track/RoadPathManager.h"
#include "race/traffic/NormalCarItem.h"
#include "race/traffic/TrafficKinds.h"

using namespace orvik;

namespace {
// Room for the groups and items a window holds, so laying and recycling reuse memory.
constexpr std::size_t kReservedItems = 512;
constexpr std::size_t kReservedGroups = 32;
}  // namespace

void CreatePropManager::Awake() {
  RegisterInstance(this);
  itemContentList.reserve(kReservedItems);
  usingItemContentList.reserve(kReservedItems);
  groupList.reserve(kReservedGroups);
  spareGroups.reserve(kReservedGroups);
}

void CreatePropManager::OnDestroy() { UnregisterInstance(this); }

void CreatePropManager::OnDisable() {
  // The end of a race hides the 3D scene: every item goes back to the pool then. A component
  // being destroyed is no longer found on its node; its scene takes the items with it.
  if (GetNode().GetComponent<CreatePropManager>() == this) RecycleAll();
}

int CreatePropManager::FixedPhase() const { return RaceStepOrder::Items; }

void CreatePropManager::Start() {
  itemPool = &GetWorld().GetPools().Get(ItemBase::kPoolName);
  if (const PlayerCarControl* player = PlayerCarControl::Instance()) {
    playerCarMove = player->carMove;
    playerTrans = player->GetNode().Handle();
  }
  if (const RoadPathManager* road = RoadPathManager::Instance()) path = &road->Path();
  if (!playerCarMove || !path || !path->IsValid())
    Log::Error("CreatePropManager: no player car or no track; no items are laid");
  ChooseGroupList();
}

void CreatePropManager::ChooseGroupList() {
  PlayerData& player = PlayerData::Instance();
  switch (runState) {
    case State::Run:
      isWuJingModel = player.IsWuJinGameMode();
      if (isWuJingModel) {
        itemGroupIDList = WuJingConfigData::Instance().GetIDList();
      } else {
        curLevel = player.GetSelectedLevel();
        itemGroupIDList = GameLevelData::Instance().GetGroupIDList(curLevel);
      }
      break;
    case State::TestLevel:
      itemGroupIDList = GameLevelData::Instance().GetGroupIDList(curLevel);
      break;
    case State::TestWujing:
      itemGroupIDList = WuJingConfigData::Instance().GetIDList();
      break;
    case State::TestList:
      break;
  }
  groupIds.clear();
  for (const std::string& text : itemGroupIDList) {
    if (const std::optional<int> id = ConvertTool::Parse<int>(text)) {
      groupIds.push_back(*id);
      GroupItems(*id);
    } else {
      Log::Error("CreatePropManager: the group list names \"", text, "\", which is no group id; left out");
    }
  }
  GroupItems(insertId);
}

const std::vector<ItemContentStru>& CreatePropManager::GroupItems(int id) {
  auto found = groupCache.find(id);
  if (found != groupCache.end()) return found->second;
  std::vector<ItemContentStru> items = ItemGroupData::Instance().GetContentList(id);
  // An item the pool cannot make is reported here, once, and then laid as a gap.
  const Pool* pool = itemPool ? itemPool : &GetWorld().GetPools().Get(ItemBase::kPoolName);
  for (std::size_t row = 0; row < items.size(); ++row)
    if (!pool->HasTemplate(items[row].prefabName)) {
      Log::Error("ItemGroupData group ", id, " item ", row + 1, ": no pooled object is named \"",
                 items[row].prefabName, "\"; the item is skipped");
      items[row].prefabName.clear();
    }
  return groupCache.emplace(id, std::move(items)).first->second;
}

float CreatePropManager::GroupLen(int id) {
  const std::vector<ItemContentStru>& items = GroupItems(id);
  return items.empty() ? 0.0f : items.back().pos.z;
}

float CreatePropManager::PlayerLen() const { return playerCarMove ? playerCarMove->moveLen : 0.0f; }

void CreatePropManager::FixedUpdate() { UpdateCheckItem(); }

void CreatePropManager::UpdateCheckItem() {
  if (updateCheckCount == 0 && playerCarMove && path && path->IsValid()) {
    CreateGroup();
    CreateItem();
    RecycleItem();
    RecycleGroup();
  }
  updateCheckCount = (updateCheckCount + 1) % kStepInterval;
}

int CreatePropManager::NextGroupId() {
  const int count = static_cast<int>(groupIds.size());
  // The first group opens the race once; the rest repeat. A list of one group repeats it.
  const int firstRepeated = count > 1 ? 1 : 0;
  if (isWuJingModel) {
    if (groupList.empty()) {
      idListIndex = 0;
    } else {
      idListIndex = (idListIndex + 1) % count;
      if (idListIndex < firstRepeated) idListIndex = firstRepeated;
    }
    return groupIds[idListIndex];
  }
  if (idListIndex >= count) idListIndex = firstRepeated;
  return groupIds[idListIndex++];
}

void CreatePropManager::CreateGroup() {
  if (!groupList.empty() && propGroupTotalLen >= PlayerLen() + kLayAhead) return;
  if (groupIds.empty()) {
    if (!reportedNoGroups)
      Log::Warning("CreatePropManager: the ", isWuJingModel ? "endless race" : "level " + std::to_string(curLevel),
                   " lists no item groups; the road stays empty");
    reportedNoGroups = true;
    return;
  }
  AddToItemContentListByID(NextGroupId());
}

Node& CreatePropManager::NewGroupNode(int id) {
  Node* group = nullptr;
  while (!group && !spareGroups.empty()) {
    group = GetWorld().Get(spareGroups.back());
    spareGroups.pop_back();
  }
  if (!group) group = &GetWorld().CreateNode("", &GetNode());
  char name[16];
  std::snprintf(name, sizeof name, "%d", id);
  group->SetName(name);
  group->localPosition = glm::vec3(0.0f);
  groupList.push_back(group->Handle());
  return *group;
}

void CreatePropManager::AddToItemContentListByID(int id) {
  const NodeHandle group = NewGroupNode(id).Handle();
  for (const ItemContentStru& authored : GroupItems(id))
    itemContentList.push_back(LaidItem{&authored, propGroupTotalLen + authored.pos.z, group, {}, false});
  propGroupTotalLen += GroupLen(id);
}

void CreatePropManager::InsertGruop() {
  const float len = PlayerLen();
  if (preInsertGroupLen > 0.0f && len - preInsertGroupLen < kInsertSpacing) return;
  preInsertGroupLen = len;
  const NodeHandle group = NewGroupNode(insertId).Handle();
  auto at = itemContentList.begin() + itemContentListIndex;
  for (const ItemContentStru& authored : GroupItems(insertId))
    at = itemContentList.insert(at, LaidItem{&authored, len + kInsertAhead + authored.pos.z, group, {}, false}) + 1;
}

void CreatePropManager::CreateItem() {
  const float reach = PlayerLen() + kCreateAhead;
  World& world = GetWorld();
  for (int made = 0; made < kItemsPerStep && itemContentListIndex < static_cast<int>(itemContentList.size()); ++made) {
    LaidItem& item = itemContentList[itemContentListIndex];
    Node* group = world.Get(item.parent);
    if (group && item.pathZ > reach) return;
    ++itemContentListIndex;
    const ItemContentStru& authored = *item.authored;
    if (!group || authored.prefabName.empty()) continue;
    Node* node = itemPool->Spawn(authored.prefabName, group);
    if (!node) continue;
    const glm::vec3 at = path->GetPointByLen(item.pathZ, authored.pos.x);
    node->SetWorldPosition(at);
    node->SetWorldRotation(LookRotation(path->GetPointByLen(item.pathZ + 1.0f, authored.pos.x) - at));
    ItemOtherInfo::SetOtherInfoOfTrans(*node, authored.otherInfo);
    if (ItemBase* base = node->GetComponent<ItemBase>()) base->Init();
    NormalCarItem* car = node->GetComponent<NormalCarItem>();
    if (car) car->InitNormalCarPos(item.pathZ, authored.pos.x);
    item.isCar = car != nullptr;
    item.selfTrans = node->Handle();
    usingItemContentList.push_back(item);
  }
}

void CreatePropManager::ReturnToPool(Node& item, bool isCar) {
  if (isCar)
    if (CarMove* car = item.GetComponent<CarMove>()) car->isRunning = false;
  itemPool->Despawn(item);
}

void CreatePropManager::RecycleItem() {
  const float behind = PlayerLen() - kRecycleBehind;
  World& world = GetWorld();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < usingItemContentList.size(); ++i) {
    LaidItem& item = usingItemContentList[i];
    Node* node = world.Get(item.selfTrans);
    if (!node) {
      Log::Error(" some where destroy object");
      continue;
    }
    const CarMove* car = item.isCar ? node->GetComponent<CarMove>() : nullptr;
    const float at = car ? car->moveLen : item.pathZ;
    if (at < behind) {
      ReturnToPool(*node, item.isCar);
      continue;
    }
    if (kept != i) usingItemContentList[kept] = item;
    ++kept;
  }
  usingItemContentList.resize(kept);
}

void CreatePropManager::RecycleGroup() {
  if (groupList.size() < kKeptGroups) return;
  Node* oldest = GetWorld().Get(groupList.front());
  if (oldest && oldest->ChildCount() > 0) return;
  if (oldest) spareGroups.push_back(oldest->Handle());
  groupList.erase(groupList.begin());
  itemContentList.erase(itemContentList.begin(), itemContentList.begin() + itemContentListIndex);
  itemContentListIndex = 0;
}

void CreatePropManager::RecycleAll() {
  World& world = GetWorld();
  for (const LaidItem& item : usingItemContentList)
    if (Node* node = world.Get(item.selfTrans)) ReturnToPool(*node, item.isCar);
  usingItemContentList.clear();
  for (NodeHandle group : groupList) spareGroups.push_back(group);
  groupList.clear();
  itemContentList.clear();
  itemContentListIndex = 0;
}

// ---- What the window can hold at once --------------------------------------------------------
//
// An item is taken from the pool when the player is within kCreateAhead of it and goes back
// once the player is kRecycleBehind past it: at any moment the window holds only items laid
// within kCreateAhead + kRecycleBehind of road. A traffic car drives on after it is laid, and
// is recycled only once the player is past where it has got to: while the player closes the
// window's length at their speed difference, the car covers more road, so its kind counts over
// a longer stretch. The special group can be dropped at most once every kInsertSpacing. The
// group list repeats, so every window of the race is found within the first group and two
// rounds of the rest.

std::vector<std::pair<int, float>> CreatePropManager::LaidGroups(float span) {
  std::vector<std::pair<int, float>> laid;
  const int count = static_cast<int>(groupIds.size());
  if (count == 0) return laid;
  const int firstRepeated = count > 1 ? 1 : 0;
  float round = 0.0f;
  for (int i = firstRepeated; i < count; ++i) round += GroupLen(groupIds[i]);
  const float first = GroupLen(groupIds[0]);
  // Groups of no length would lay for ever: one round of them is all there is.
  const float reach = round > 0.0f ? first + 2.0f * round + span : 0.0f;
  float at = 0.0f;
  for (int index = 0; laid.size() < static_cast<std::size_t>(count) || at <= reach;) {
    laid.emplace_back(groupIds[index], at);
    at += GroupLen(groupIds[index]);
    index = index + 1 < count ? index + 1 : firstRepeated;
    if (round <= 0.0f && laid.size() >= static_cast<std::size_t>(count)) break;
  }
  return laid;
}

std::map<std::string, int, std::less<>> CreatePropManager::ItemsAtOnce() {
  const float playerSpeed = playerCarMove ? playerCarMove->origMaxSpeed : 0.0f;
  // The window moves only every kStepInterval steps and lays ahead before it takes back
  // behind, so an item can outstay it by what the player drives between two moves, at most
  // at a speed-up's pace.
  const float window = kCreateAhead + kRecycleBehind +
                        kStepInterval * GetWorld().time.fixedDeltaTime * playerSpeed * CarMove::kSpeedUpFactor;
  // A traffic car of a kind at least as fast as the player could stay for the whole race.
  const auto stretchOf = [&](std::string_view prefab) -> float {
    for (const TrafficKind& kind : TrafficKinds::All())
      if (kind.name == prefab) {
        if (kind.speed >= playerSpeed) return std::numeric_limits<float>::infinity();
        return window + kind.speed * window / (playerSpeed - kind.speed);
      }
    return window;
  };
  // Every item laid, by prefab, along the road.
  std::map<std::string, std::vector<float>, std::less<>> along;
  float longest = window;
  std::map<std::string, float, std::less<>> stretches;
  for (int id : groupIds)
    for (const ItemContentStru& item : GroupItems(id))
      if (!item.prefabName.empty() && !stretches.contains(item.prefabName)) {
        const float stretch = stretchOf(item.prefabName);
        stretches.emplace(item.prefabName, stretch);
        if (std::isfinite(stretch)) longest = std::max(longest, stretch);
      }
  for (const ItemContentStru& item : GroupItems(insertId))
    if (!item.prefabName.empty() && !stretches.contains(item.prefabName))
      stretches.emplace(item.prefabName, stretchOf(item.prefabName));
  const std::vector<std::pair<int, float>> laid = LaidGroups(longest);
  for (const auto& [id, start] : laid)
    for (const ItemContentStru& item : GroupItems(id))
      if (!item.prefabName.empty()) along[item.prefabName].push_back(start + item.pos.z);

  std::map<std::string, int, std::less<>> atOnce;
  for (auto& [prefab, positions] : along) {
    std::sort(positions.begin(), positions.end());
    const float stretch = stretches[prefab];
    int most = 0;
    if (!std::isfinite(stretch)) {
      most = static_cast<int>(positions.size());
    } else {
      for (std::size_t low = 0, high = 0; low < positions.size(); ++low) {
        while (high < positions.size() && positions[high] <= positions[low] + stretch) ++high;
        most = std::max(most, static_cast<int>(high - low));
      }
    }
    atOnce[prefab] = most;
  }
  // The special group, as often as it can be dropped within the stretch.
  std::map<std::string, int, std::less<>> inserted;
  for (const ItemContentStru& item : GroupItems(insertId))
    if (!item.prefabName.empty()) ++inserted[item.prefabName];
  for (const auto& [prefab, count] : inserted) {
    const float stretch = stretches[prefab];
    const float span = std::isfinite(stretch) ? stretch : window;
    atOnce[prefab] += count * (static_cast<int>(std::floor(span / kInsertSpacing)) + 1);
  }
  return atOnce;
}

CreatePropManager::WindowSize CreatePropManager::LaidAtOnce() {
  // Laid groups stay from when their start comes within kLayAhead until their last item is
  // recycled; kKeptGroups stay in any case.
  WindowSize size;
  float longestGroup = 0.0f;
  for (int id : groupIds) {
    longestGroup = std::max(longestGroup, GroupLen(id));
    size.groupItems = std::max(size.groupItems, GroupItems(id).size());
  }
  size.groupItems = std::max(size.groupItems, GroupItems(insertId).size());
  float slowest = 0.0f;
  const float playerSpeed = playerCarMove ? playerCarMove->origMaxSpeed : 0.0f;
  for (const TrafficKind& kind : TrafficKinds::All())
    if (kind.speed < playerSpeed)
      slowest = std::max(slowest, kind.speed * (kCreateAhead + kRecycleBehind) / (playerSpeed - kind.speed));
  const float span = kLayAhead + kRecycleBehind + slowest + 2.0f * longestGroup;
  const std::vector<std::pair<int, float>> laid = LaidGroups(span);
  for (std::size_t low = 0, high = 0; low < laid.size(); ++low) {
    while (high < laid.size() && laid[high].second <= laid[low].second + span) ++high;
    std::size_t items = 0;
    for (std::size_t k = low; k < high; ++k) items += GroupItems(laid[k].first).size();
    size.groups = std::max(size.groups, high - low);
    size.items = std::max(size.items, items);
  }
  // The special groups dropped meanwhile, and the groups kept whatever their place.
  const std::size_t inserts = static_cast<std::size_t>(std::floor(span / kInsertSpacing)) + 1;
  size.groups += inserts + kKeptGroups;
  size.items += inserts * GroupItems(insertId).size() + kKeptGroups * size.groupItems;
  return size;
}

void CreatePropManager::ReserveItems() {
  if (!itemPool || !playerCarMove) return;
  for (const auto& [prefab, count] : ItemsAtOnce()) itemPool->Reserve(prefab, count);
  const WindowSize size = LaidAtOnce();
  itemContentList.reserve(size.items);
  usingItemContentList.reserve(size.items);
  groupList.reserve(size.groups);
  spareGroups.reserve(size.groups);
  // Group nodes to take, each with room for the largest group's items.
  while (groupList.size() + spareGroups.size() < size.groups) {
    Node& group = GetWorld().CreateNode("", &GetNode());
    group.ReserveChildren(size.groupItems);
    spareGroups.push_back(group.Handle());
  }
  for (NodeHandle handle : groupList)
    if (Node* group = GetWorld().Get(handle)) group->ReserveChildren(size.groupItems);
  GetNode().ReserveChildren(static_cast<std::size_t>(GetNode().ChildCount()) + size.groups);
}

int CreatePropManager::MostLaidWithin(const std::vector<std::string>& prefabs, float stretch, bool rows) {
  const auto wanted = [&](const std::string& prefab) {
    return std::find(prefabs.begin(), prefabs.end(), prefab) != prefabs.end();
  };
  std::vector<float> along;
  for (const auto& [id, start] : LaidGroups(stretch))
    for (const ItemContentStru& item : GroupItems(id))
      if (wanted(item.prefabName)) along.push_back(start + item.pos.z);
  std::sort(along.begin(), along.end());
  // Side by side: within a car's length along the road.
  constexpr float kSameRow = 1.0f;
  if (rows) {
    std::vector<float> starts;
    for (const float at : along)
      if (starts.empty() || at - starts.back() > kSameRow) starts.push_back(at);
    along = std::move(starts);
  }
  int most = 0;
  for (std::size_t low = 0, high = 0; low < along.size(); ++low) {
    while (high < along.size() && along[high] <= along[low] + stretch) ++high;
    most = std::max(most, static_cast<int>(high - low));
  }
  // The special group, dropped at most once every kInsertSpacing.
  int inserted = 0;
  for (const ItemContentStru& item : GroupItems(insertId)) inserted += wanted(item.prefabName);
  return most + inserted * (static_cast<int>(std::floor(stretch / kInsertSpacing)) + 1);
}
