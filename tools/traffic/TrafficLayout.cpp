// Prints random traffic layouts as item lines for tools/items/groups.txt: a designer runs it,
// picks a layout they like and pastes it into a group.
//
//   orvik-traffic-layout [--cars N] [--rows R] [--seed S] [--layouts K]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/pickups/ItemBase.h"
#include "props/placement/ItemTemplates.h"
#include "race/traffic/GroupCar.h"

using namespace orvik;

// Builds a throwaway world holding one GroupCar, has it lay out cars at random once per requested
// layout, and prints the resulting nodes as text. The world must be current and the random source
// seeded before the first layout. Bad arguments end the run with 2 before any world exists.
int main(int argc, char** argv) {
  int cars = 2, rows = 3, layouts = 1;
  unsigned long seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last without its value fails the i + 1 < argc test and falls through to the
    // usage text.
    if (arg == "--cars" && i + 1 < argc) cars = std::atoi(argv[++i]);
    else if (arg == "--rows" && i + 1 < argc) rows = std::atoi(argv[++i]);
    else if (arg == "--seed" && i + 1 < argc) seed = std::strtoul(argv[++i], nullptr, 10);
    else if (arg == "--layouts" && i + 1 < argc) layouts = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: orvik-traffic-layout [--cars N] [--rows R] [--seed S] [--layouts K]\n");
      return 2;
    }
  }
  // atoi turns text without digits into 0, so "--cars two" is rejected here too.
  if (cars < 1 || rows < 1 || layouts < 1) {
    std::fprintf(stderr, "traffic-layout: --cars, --rows and --layouts must be positive\n");
    return 2;
  }
  World world;
  World::SetCurrent(&world);
  // Seeded once, outside the loop, so later layouts continue the random sequence instead of
  // restarting it.
  Device::SeedAll(seed);
  ItemTemplates::Register(world);
  world.GetPools().Get(ItemBase::kPoolName).Holder().AddComponent<ItemPrefabsCollection>();
  GroupCar& layout = world.CreateNode("TrafficGroup").AddComponent<GroupCar>();
  layout.carCount = cars;
  layout.colCount = rows;
  for (int made = 1; made <= layouts; ++made) {
    layout.CreateRandItem();
    std::printf("# layout %d\n", made);
    // Handles that no longer resolve to a node are skipped. Positions are rounded to whole units,
    // so 2.6 prints as 3.
    for (NodeHandle handle : layout.itemList)
      if (const Node* car = world.Get(handle))
        std::printf("  %s x=%.0f z=%.0f\n", car->Name().c_str(), car->localPosition.x, car->localPosition.z);
  }
  world.DestroyAll();
  world.FlushDestroyed();
  // The world is a local, so the current pointer is cleared before it goes out of scope.
  World::SetCurrent(nullptr);
  return 0;
}
