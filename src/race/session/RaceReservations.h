#pragma once

namespace orvik {
class World;
}

// What a race can need at once, built while it loads: the items its groups lay, each car's
// effects, the projectiles its props launch, the coin pictures and notices, the routine and
// tween records they run. Each part is sized from the race itself (its group list, its cars,
// the props in play), so that no fixed step of the race builds a node or grows a list: the
// race's steps allocate nothing. Called once the race scene is built and started, before its
// first fixed step.
void ReserveForRace(orvik::World& world);
