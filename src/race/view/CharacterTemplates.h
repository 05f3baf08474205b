#pragma once

namespace orvik {
class World;
}

// Registers the karts and robot forms of every character of the model table in the
// "CharactersPool", by the prefab names the table gives, so the race can spawn them.
void RegisterCharacterTemplates(orvik::World& world);
