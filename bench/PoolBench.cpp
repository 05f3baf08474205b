#include <benchmark/benchmark.h>

#include "platform/Pool.h"
#include "platform/World.h"

using namespace orvik;

// The item placer's pattern inside the fixed step: take a group of items from the pool and
// return an older group, every step.
static void BM_PoolSpawnDespawn(benchmark::State& state) {
  World world;
  Pool& pool = world.GetPools().Get("ItemPool");
  pool.RegisterTemplate("Coin", [](World& w) -> Node& { return w.CreateNode("Coin"); });
  Node& group = world.CreateNode("Group");
  std::vector<Node*> spawned(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (Node*& node : spawned) node = pool.Spawn("Coin", &group);
    for (Node* node : spawned) pool.Despawn(*node);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolSpawnDespawn)->Arg(20)->Arg(200);
