#pragma once

namespace orvik {
class World;
}

// Registers the car effects (tyre traces, sparks, explosions, shields, stars …) in the
// "CarParticlePool" by the names the car's effect player asks for. Each is a small bright
// shape that spins or pulses, so a player reads at a glance what happened to a car.
void RegisterCarEffectTemplates(orvik::World& world);
