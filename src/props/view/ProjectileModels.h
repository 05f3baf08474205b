#pragma once
#include <string_view>

#include <glm/vec3.hpp>

namespace orvik {
class Node;
class World;
}  // namespace orvik

// The looks of the attacking props, made to be told apart at racing speed: a red missile with
// a white nose trailing grey smoke, spinning green and red shells, a spiked black mine whose
// red light blinks, black bombs falling from above onto a growing shadow, a yellow banana
// peel, fire balls circling the kart, a pair of red boxing gloves that punch, a mushroom cap
// over a grown kart and a lightning bolt rising from the kart that called it down.
namespace ProjectileModels {
// Adds the model (and the views that move it) under a behaviour's pooled node.
void Dress(orvik::Node& node, std::string_view templateName);
// The blasts the behaviours ask for ("FX_daodan02_hg", "FX_baozha02_hg", "explosion"),
// played where they happen; installed as the behaviours' effect player.
void PlayBlast(orvik::World& world, std::string_view effectName, const glm::vec3& at);
}  // namespace ProjectileModels
