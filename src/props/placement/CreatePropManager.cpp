#include "props/placement/CreatePropManager.h"

#include <cstdio>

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
  for (const ItemContentStru& authored : GroupItems(id)) {
    ItemContentStru& item = itemContentList.emplace_back(authored);
    item.parent = group;
    item.pathZ = propGroupTotalLen + authored.pos.z;
  }
  propGroupTotalLen += GroupLen(id);
}

void CreatePropManager::InsertGruop() {
  const float len = PlayerLen();
  if (preInsertGroupLen > 0.0f && len - preInsertGroupLen < kInsertSpacing) return;
  preInsertGroupLen = len;
  const NodeHandle group = NewGroupNode(insertId).Handle();
  auto at = itemContentList.begin() + itemContentListIndex;
  for (const ItemContentStru& authored : GroupItems(insertId)) {
    at = itemContentList.insert(at, authored) + 1;
    ItemContentStru& item = *(at - 1);
    item.parent = group;
    item.pathZ = len + kInsertAhead + authored.pos.z;
  }
}

void CreatePropManager::CreateItem() {
  const float reach = PlayerLen() + kCreateAhead;
  World& world = GetWorld();
  for (int made = 0; made < kItemsPerStep && itemContentListIndex < static_cast<int>(itemContentList.size()); ++made) {
    ItemContentStru& item = itemContentList[itemContentListIndex];
    Node* group = world.Get(item.parent);
    if (group && item.pathZ > reach) return;
    ++itemContentListIndex;
    if (!group || item.prefabName.empty()) continue;
    Node* node = itemPool->Spawn(item.prefabName, group);
    if (!node) continue;
    const glm::vec3 at = path->GetPointByLen(item.pathZ, item.pos.x);
    node->SetWorldPosition(at);
    node->SetWorldRotation(LookRotation(path->GetPointByLen(item.pathZ + 1.0f, item.pos.x) - at));
    ItemOtherInfo::SetOtherInfoOfTrans(*node, item.otherInfo);
    if (ItemBase* base = node->GetComponent<ItemBase>()) base->Init();
    NormalCarItem* car = node->GetComponent<NormalCarItem>();
    if (car) car->InitNormalCarPos(item.pathZ, item.pos.x);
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
    ItemContentStru& item = usingItemContentList[i];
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
    if (kept != i) usingItemContentList[kept] = std::move(item);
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
  for (const ItemContentStru& item : usingItemContentList)
    if (Node* node = world.Get(item.selfTrans)) ReturnToPool(*node, item.isCar);
  usingItemContentList.clear();
  for (NodeHandle group : groupList) spareGroups.push_back(group);
  groupList.clear();
  itemContentList.clear();
  itemContentListIndex = 0;
}
