/*
 * Fills the item pool with one named template for each thing that can be laid on the road.
 * Register pairs each name with a small builder, and Add wraps that builder so the dresser runs on
 * the finished node. Pickups share MakeItem, while the tutorial mark and the traffic cars have
 * their own shapes and so their own makers. The builders run later, when the pool wants a node, so
 * what they capture has to last until then.
 */
#include "props/placement/ItemTemplates.h"

#include <string>

#include "platform/InterpolatedNode.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "props/pickups/CoinProp.h"
#include "props/pickups/ColorEggProp.h"
#include "props/pickups/GuideItem.h"
#include "props/pickups/LiBaoProp.h"
#include "props/pickups/RandomProp.h"
#include "props/pickups/SimplePickups.h"
#include "shared/PropType.h"
#include "race/car/CarMove.h"
#include "race/traffic/NormalCarControl.h"
#include "race/traffic/NormalCarItem.h"
#include "race/traffic/TrafficKinds.h"

using namespace orvik;

namespace {

// The item's node and, as its child, the trigger a racing car's volume meets.
template <typename Item>
Item& MakeItem(World& world, std::string_view name, float triggerRadius) {
  // The item component sits on the root, but tag, layer and collider sit on the child, so a
  // collision reports the child and not the item's own node. The sphere's centre is 1 above the
  // root: a radius of 1.6 reaches from 0.6 below it to 2.6 above.
  Node& node = world.CreateNode(name);
  Item& item = node.AddComponent<Item>();
  Node* trigger = &world.CreateNode(ItemBase::kTriggerName, &node);
  trigger->tag = ItemBase::kItemTag;
  trigger->layer = PhysicsLayers::Item;
  SphereCollider& volume = trigger->AddComponent<SphereCollider>();
  volume.radius = triggerRadius;
  volume.center = glm::vec3(0.0f, 1.0f, 0.0f);
  return item;
}

// A tutorial mark lies across the whole road (its lanes and beyond), so the player's car
// cannot steer round a lesson. Nothing of it is drawn.
Node& MakeGuideMark(World& world) {
  Node& node = world.CreateNode(GuideItem::kPrefabName);
  node.AddComponent<GuideItem>();
  Node& trigger = world.CreateNode(ItemBase::kTriggerName, &node);
  trigger.tag = ItemBase::kItemTag;
  trigger.layer = PhysicsLayers::Item;
  BoxCollider& volume = trigger.AddComponent<BoxCollider>();
  // Centred on the node, the box reaches 22 to either side and from 1 below to 3 above it; at 1.5
  // deep it is thin along the road.
  volume.size = glm::vec3(44.0f, 4.0f, 1.5f);
  volume.center = glm::vec3(0.0f, 1.0f, 0.0f);
  return node;
}

// Unlike a pickup, a traffic car carries tag, layer and collider on its root, beside its CarMove.
// BehaviourBase::Classify depends on this: it looks for the car tag and the NormalCar type on the
// very node that was touched.
Node& MakeTrafficCar(World& world, const TrafficKind& kind) {
  Node& node = world.CreateNode(kind.name);
  node.tag = CarMove::kCarTag;
  node.layer = PhysicsLayers::ItemCar;
  CarMove& move = node.AddComponent<CarMove>();
  move.carType = CarMove::CarType::NormalCar;
  move.speed = move.maxSpeed = move.origMaxSpeed = kind.speed;
  node.AddComponent<NormalCarItem>().id = kind.itemId;
  node.AddComponent<NormalCarControl>();
  BoxCollider& volume = node.AddComponent<BoxCollider>();
  volume.size = glm::vec3(kind.width, kind.height, kind.length);
  // Half the height puts the bottom of the box at the node's origin: a car 1.6 high gets its
  // centre at 0.8 and spans 0 to 1.6.
  volume.center = glm::vec3(0.0f, kind.height * 0.5f, 0.0f);
  node.AddComponent<Rigidbody>();
  // It drives in the fixed step: a window draws it between its last two steps.
  node.AddComponent<InterpolatedNode>();
  return node;
}

// Name, dresser and builder are captured by value because the template outlives this call. The
// dresser comes after the builder, so it can rely on the item's components and trigger being
// there; an empty dresser is skipped.
void Add(Pool& pool, std::string name, const ItemTemplates::Dresser& dress, Pool::Builder build) {
  pool.RegisterTemplate(name, [name, dress, build](World& world) -> Node& {
    Node& node = build(world);
    if (dress) dress(node, name);
    return node;
  });
}

}  // namespace

std::string ItemTemplates::FixedPropName(int propId) { return "FixedProp" + std::to_string(propId); }

void ItemTemplates::Register(World& world, const Dresser& dress) {
  Pool& pool = world.GetPools().Get(ItemBase::kPoolName);
  struct Coin {
    const char* name;
    CoinProp::CoinType type;
    int id;
  };
  for (const Coin coin : {Coin{"CoinBig", CoinProp::CoinType::Big, 1}, Coin{"CoinSmall", CoinProp::CoinType::Small, 2}})
    Add(pool, coin.name, dress, [coin](World& w) -> Node& {
      CoinProp& made = MakeItem<CoinProp>(w, coin.name, 1.3f);
      made.coinType = coin.type;
      made.id = coin.id;
      return made.GetNode();
    });
  Add(pool, "ColorEgg", dress, [](World& w) -> Node& {
    return MakeItem<ColorEggProp>(w, "ColorEgg", 1.4f).GetNode();
  });
  // The box's id and propId are not set here, since they belong to each laying:
  // ItemOtherInfo::SetOtherInfoOfTrans writes them.
  Add(pool, "PropBox", dress, [](World& w) -> Node& { return MakeItem<RandomProp>(w, "PropBox", 1.6f).GetNode(); });
  Add(pool, "SpeedPad", dress, [](World& w) -> Node& { return MakeItem<SpeedUpProp>(w, "SpeedPad", 2.2f).GetNode(); });
  Add(pool, GuideItem::kPrefabName, dress, MakeGuideMark);
  Add(pool, "GiftBag", dress, [](World& w) -> Node& { return MakeItem<LiBaoProp>(w, "GiftBag", 1.6f).GetNode(); });
  for (int prop = kFirstTrackProp; prop <= kLastTrackProp; ++prop) {
    const std::string name = FixedPropName(prop);
    // The prop number is both the end of the name and the item's id, so "FixedProp14" gives an
    // item with id 14. Both loop values are captured by copy, as they are gone when the builder
    // runs.
    Add(pool, name, dress, [name, prop](World& w) -> Node& {
      CommonProp& item = MakeItem<CommonProp>(w, name, 1.5f);
      item.id = prop;
      return item.GetNode();
    });
  }
  // The builder holds a reference to the kind, not a copy, so the table's entries must stay in
  // place for as long as the pool may build cars.
  for (const TrafficKind& kind : TrafficKinds::All())
    Add(pool, std::string(kind.name), dress, [&kind](World& w) -> Node& { return MakeTrafficCar(w, kind); });
}
