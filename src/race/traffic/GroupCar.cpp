/*
 * Fills its node with randomly picked pool copies on a grid of lanes and rows when a flag asks for
 * it. The handles of the placed cars are remembered, so that they can be moved out to the group's
 * parent and back.
 */
#include "race/traffic/GroupCar.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/pickups/ItemBase.h"

using namespace orvik;

Node* ItemPrefabsCollection::getItemTransformByName(const std::string& name) {
  Pool& pool = GetWorld().GetPools().Get(ItemBase::kPoolName);
  return pool.HasTemplate(name) ? pool.MakeCopy(name) : nullptr;
}

void GroupCar::Update() {
  // The flag drops before the work, so one request gives one attempt, even if the fill stops
  // early.
  if (!isExecute) return;
  isExecute = false;
  CreateRandItem();
}

Node* GroupCar::GetRandItem() {
  // Looked up each time: a collection remembered from an earlier scene may be gone.
  const Node* holder = GetWorld().Find(ItemBase::kPoolName);
  prefabsCollection = holder ? holder->GetComponent<ItemPrefabsCollection>() : nullptr;
  if (!prefabsCollection) {
    Log::Error("no PrefabsCollection here, please new one ");
    return nullptr;
  }
  if (carPrefabName.empty()) return nullptr;
  // Only the layout a designer asked for depends on it, never a race.
  const int pick = Device::Presentation().Range(0, static_cast<int>(carPrefabName.size()));
  return prefabsCollection->getItemTransformByName(carPrefabName[pick]);
}

void GroupCar::CreateRandItem() {
  // The old layout goes first; the loop below counts on Destroy taking a child off the group at
  // once.
  itemList.clear();
  Node& group = GetNode();
  while (group.ChildCount() > 0) GetWorld().Destroy(*group.Child(0));
  int placed = 0;
  for (int row = 0; row < colCount; ++row) {
    int perRow = 0;
    // Lanes lie evenly about the group's centre: a kLanesPerRow of 4 or 5 runs from -2 to 2, five
    // places.
    for (int lane = -kLanesPerRow / 2; lane <= kLanesPerRow / 2; ++lane) {
      // Drawn before the limits are checked, so each place visited uses up one number even when
      // its row is full.
      const float draw = Device::Presentation().Range(0.0f, 1.0f);
      if (perRow >= kMostPerRow || draw <= kTakeAbove || placed >= carCount) continue;
      Node* car = GetRandItem();
      // Without a copy the whole fill ends, and the cars placed so far stay.
      if (!car) return;
      car->SetParent(&group);
      car->localPosition = glm::vec3(lane * lenX, 0.0f, row * lenZ);
      itemList.push_back(car->Handle());
      ++perRow;
      ++placed;
    }
  }
}

void GroupCar::PutItemInGroup() {
  // Handles, not pointers, are kept, so cars destroyed meanwhile are skipped.
  for (NodeHandle handle : itemList)
    if (Node* car = GetWorld().Get(handle)) car->SetParent(&GetNode());
}

void GroupCar::PutItemOutGroup() {
  for (NodeHandle handle : itemList)
    if (Node* car = GetWorld().Get(handle)) car->SetParent(GetNode().Parent());
}
