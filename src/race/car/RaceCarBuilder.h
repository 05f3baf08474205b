#pragma once
#include <string_view>

#include <glm/vec3.hpp>

namespace orvik {
class Node;
class World;
}  // namespace orvik

// Makes the node of a racing car as the race scene needs it: the car's motion, prop state and
// effects, its driver (the player's or a computer's), a trigger volume with the car tag and
// layer, and a kinematic body. The race manager fills in the model when the race is set up.
namespace RaceCarBuilder {
// The car's volume, around the node's origin (the front axle) and the model behind it.
constexpr glm::vec3 kColliderCenter{0.0f, 0.8f, -1.0f};
constexpr glm::vec3 kColliderSize{2.4f, 1.6f, 4.4f};

orvik::Node& BuildPlayerCar(orvik::World& world, orvik::Node* parent, std::string_view name);
orvik::Node& BuildOpponentCar(orvik::World& world, orvik::Node* parent, std::string_view name);
}  // namespace RaceCarBuilder
