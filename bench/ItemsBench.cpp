#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchFolder.h"
#include "BotRace.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "props/placement/CreatePropManager.h"
#include "race/car/CarMove.h"

using namespace orvik;

namespace {

struct WindowCount {
  int items = 0;
  int traffic = 0;
};

WindowCount CountWindow(const World& world, const CreatePropManager& window) {
  WindowCount count;
  for (const CreatePropManager::LaidItem& item : window.usingItemContentList) {
    const Node* node = world.Get(item.selfTrans);
    if (!node || !node->ActiveInHierarchy()) continue;
    ++count.items;
    if (item.isCar) ++count.traffic;
  }
  return count;
}

// Level 40, the busiest road, a lap and more into the race: every kind of item has been made
// once and the pools are warm.
struct BusyRace {
  BenchFolder folder;
  BotRace race{40};
  World& world;
  CreatePropManager& window;
  BusyRace() : world(race.Session().GetWorld()), window(*Window(race)) {}
  static CreatePropManager* Window(BotRace& race) {
    race.RunToStart();
    race.Session().Run(60 * 40);
    return race.Session().GetWorld().FindComponent<CreatePropManager>(true);
  }
};

}  // namespace

// One fixed step of the busiest race with its item window full: the coins, eggs and traffic
// ahead of the player laid and taken back every sixth step, the traffic driving, the pick-up
// contacts, the bot weighing every item in its way. "allocs_per_step" counts what the step
// still allocates: the timers and tweens that taking a coin or smashing a car starts (the
// sparkle's return to its pool, the coin picture's flight, the thrown car's end check).
static void BM_RaceFixedStepWithItems(benchmark::State& state) {
  Log::SetEnabled(false);
  {
    BusyRace busy;
    double items = 0.0, traffic = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
      const std::uint64_t before = AllocationCount();
      busy.world.RunFixedStep();
      allocations += AllocationCount() - before;
      state.PauseTiming();
      const WindowCount count = CountWindow(busy.world, busy.window);
      items += count.items;
      traffic += count.traffic;
      state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["live_items"] = items / steps;
    state.counters["live_traffic"] = traffic / steps;
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_RaceFixedStepWithItems)->Iterations(3000);

// The window alone as the player drives on: one move (lay groups ahead, create up to 11
// items, return those behind, drop emptied groups) per iteration, the player 6 steps of top
// speed further each time. Once the pools and lists are warm nothing is allocated: "allocs"
// counts what the measured moves allocated.
static void BM_ItemWindowMove(benchmark::State& state) {
  Log::SetEnabled(false);
  {
    BusyRace busy;
    CarMove& player = *busy.window.playerCarMove;
    const auto move = [&] {
      player.moveLen += 6.0f * 0.02f * player.maxSpeed;
      busy.window.updateCheckCount = 0;
      busy.window.UpdateCheckItem();
    };
    // Every group of the level laid a few times over: the lists and the group nodes have
    // grown to what the level needs.
    for (int i = 0; i < 5000; ++i) move();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
      const std::uint64_t before = AllocationCount();
      move();
      allocations += AllocationCount() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["live_items"] = static_cast<double>(busy.window.usingItemContentList.size());
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_ItemWindowMove)->Iterations(20000);
