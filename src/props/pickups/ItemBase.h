#pragma once
#include "platform/Component.h"
#include "platform/NodeHandle.h"

class PropControl;

namespace orvik {
class Pool;
}

// Everything a racing car can touch on the track: pick-ups, traffic cars, tutorial marks.
// Items are pooled nodes of "ItemPool" laid by the item placement; a racing car's prop state
// calls GetItem when its volume meets an item's trigger (a child tagged "Item").
class ItemBase : public orvik::Component {
 public:
  static constexpr const char* kPoolName = "ItemPool";
  static constexpr const char* kItemTag = "Item";
  // The child that carries an item's trigger volume.
  static constexpr const char* kTriggerName = "Trigger";

  // A PropType value for props, the prop-table row of a coin or a traffic car.
  int id = 0;
  orvik::Pool* pool = nullptr;
  bool isUseAbsorbing = false;

  // With no car at the end of a magnet flight.
  virtual void GetItem(PropControl* propCon);
  // Run by the placement each time the item is laid.
  virtual void Init();
  virtual void Reset() {}
  virtual void UseAbsorbAnim(orvik::NodeHandle target);

  // The item a trigger node belongs to, or null when the node is no item's trigger.
  static ItemBase* OfTrigger(const orvik::Node& trigger);
};
