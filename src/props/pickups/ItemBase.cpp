/*
 * Gives track items their shared laying step and the lookup from trigger to item.
 */
#include "props/pickups/ItemBase.h"

#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"

using namespace orvik;

void ItemBase::GetItem(PropControl*) {}

void ItemBase::UseAbsorbAnim(NodeHandle) {}

void ItemBase::Init() {
  GetNode().SetActive(true);
  if (!pool) pool = &GetWorld().GetPools().Get(kPoolName);
}

// Only the direct parent is searched, so the trigger must sit right under the item's node.
ItemBase* ItemBase::OfTrigger(const Node& trigger) {
  if (trigger.tag != kItemTag) return nullptr;
  const Node* holder = trigger.Parent();
  return holder ? holder->GetComponent<ItemBase>() : nullptr;
}
