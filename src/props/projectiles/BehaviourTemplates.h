#pragma once
#include <string_view>

namespace orvik {
class Node;
class World;
}  // namespace orvik

// Registers the behaviours of the attacking props in "ItemPool" under the names the props
// launch them by ("MissileBehaviour", "GreenTurtleShellBehaviour", …): each a node with its
// behaviour and, where it meets cars, a trigger volume. A window's view layer passes `dress`
// to add the models that show them; headless races pass nothing and build no model.
namespace BehaviourTemplates {
using Dress = void (*)(orvik::Node& node, std::string_view templateName);

constexpr const char* kNames[] = {
    "MissileBehaviour",  "GreenTurtleShellBehaviour", "RedTurtleShellBehaviour", "MineBehaviour",
    "FlyBombBehaviour",  "BananaPeelBehaviour",       "FireBallBehaviour",       "GlovesBehaviour",
    "MushroomBehaviour", "LightingBehaviour",
};

void Register(orvik::World& world, Dress dress = nullptr);
}  // namespace BehaviourTemplates
