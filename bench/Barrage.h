#pragma once
#include <vector>

#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "props/projectiles/BehaviourBase.h"
#include "race/rules/CarManager.h"

// Keeps about `live` projectiles and hazards out on the road: the cars take turns at throwing
// shells, missiles, mines and peels. The player's car throws too when asked, so that its
// shots wreck traffic for coins. The race reserved what its own cars can have out; the barrage
// is more than a race holds, so it reserves its own on top.
class Barrage {
 public:
  Barrage(orvik::World& world, int live, bool playerThrows = false)
      : world(world), wanted(live), playerThrows(playerThrows) {
    orvik::Pool& pool = world.GetPools().Get(BehaviourBase::kPoolName);
    for (const char* kind : {"GreenTurtleShellBehaviour", "MissileBehaviour", "MineBehaviour", "BananaPeelBehaviour"})
      pool.Reserve(kind, pool.InstanceCount(kind) + live);
    found.reserve(static_cast<std::size_t>(live) * 4);
  }

  void TopUp() {
    const CarManager* cars = CarManager::Instance();
    if (!cars || cars->propConList.size() < 2) return;
    const std::size_t first = playerThrows ? 0 : 1;
    const std::size_t throwers = cars->propConList.size() - first;
    for (int tries = 0, out = Live(); out < wanted && tries < 8; ++tries, out = Live()) {
      PropControl& thrower = *cars->propConList[first + next % throwers];
      switch (next++ % 4) {
        case 0: thrower.StartGreenTurtleShell(); break;
        case 1: thrower.StartMissile(1); break;
        case 2: thrower.StartMine(); break;
        default: thrower.StartBananaPeel(); break;
      }
    }
  }
  // The item pool also holds the track's pick-ups: only the behaviours count.
  int Live() {
    found.clear();
    world.ForEachRoot([this](const orvik::Node& root) { root.GetComponentsInChildren(found); });
    return static_cast<int>(found.size());
  }

 private:
  orvik::World& world;
  int wanted;
  bool playerThrows;
  std::vector<BehaviourBase*> found;
  unsigned next = 0;
};
