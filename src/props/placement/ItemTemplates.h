#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace orvik {
class Node;
class World;
}  // namespace orvik

// The objects of "ItemPool" the item groups name: coins, eggs, prop boxes, fixed props, speed
// pads, the gift bag and the traffic cars. A template makes only what the race's rules need
// (the item, its trigger, a traffic car's motion); whoever shows the race in a window hands
// in a dresser that adds the models, so a headless race builds none.
namespace ItemTemplates {
using Dresser = std::function<void(orvik::Node& item, std::string_view prefabName)>;

// The props that can lie on the road as they are, "FixedProp14" to "FixedProp25".
constexpr int kFirstTrackProp = 14;
constexpr int kLastTrackProp = 25;
std::string FixedPropName(int propId);

void Register(orvik::World& world, const Dresser& dress = {});
}  // namespace ItemTemplates
