/*
 * Spawns the cars of an item group from the pool and sets them on the track. Start places the
 * group in carGroupID, and CreateByID can place others. A car gets its pose and its distance along
 * the road before its driver's Init sets it running.
 */
#include "race/drivers/CreateOpponetCarManager.h"

#include "data/tables/ItemGroupData.h"
#include "platform/Log.h"
#include "platform/LookRotation.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "race/car/CarMove.h"
#include "race/drivers/OpponenetCarControl.h"
#include "race/track/RoadPath.h"
#include "race/track/RoadPathManager.h"

using namespace orvik;

void CreateOpponetCarManager::Awake() { RegisterInstance(this); }
void CreateOpponetCarManager::OnDestroy() { UnregisterInstance(this); }

void CreateOpponetCarManager::Start() {
  itemPool = &GetWorld().GetPools().Get("ItemPool");
  CreateByID(carGroupID);
}

int CreateOpponetCarManager::CreateByID(int Id) {
  // Lets the method be called before Start has fetched the pool.
  if (!itemPool) itemPool = &GetWorld().GetPools().Get("ItemPool");
  const RoadPathManager* track = RoadPathManager::Instance();
  if (!track || !track->Path().IsValid()) {
    Log::Error("CreateOpponetCarManager: no track to place item group ", Id, " on");
    return 0;
  }
  const RoadPath& path = track->Path();
  Node& self = GetNode();
  std::vector<ItemContentStru> entries = ItemGroupData::Instance().GetContentList(Id);
  int placed = 0;
  for (ItemContentStru& entry : entries) {
    entry.parent = self.Handle();
    Node* car = itemPool->Spawn(entry.prefabName, &self);
    if (!car) continue;
    CarMove* move = car->GetComponent<CarMove>();
    OpponenetCarControl* driver = car->GetComponent<OpponenetCarControl>();
    if (!move || !driver) {
      Log::Error("CreateOpponetCarManager: \"", entry.prefabName, "\" of item group ", Id,
                 " is no computer-driven car");
      // A prefab without both parts goes back to the pool and is not counted; the rest of the
      // group is still placed.
      itemPool->Despawn(*car);
      continue;
    }
    const glm::vec3 p0 = path.GetPointByLen(entry.pos.z, entry.pos.x);
    // A second point one unit further on at the same offset gives the facing: for pos.z 200 the
    // car looks from 200 towards 201, along its own lane.
    const glm::vec3 p1 = path.GetPointByLen(entry.pos.z + 1.0f, entry.pos.x);
    car->localPosition = p0;
    car->localRotation = LookRotation(p1 - p0);
    move->startPosLen = move->moveLen = entry.pos.z;
    move->xOffset = entry.pos.x;
    driver->Init();
    ++placed;
  }
  return placed;
}
