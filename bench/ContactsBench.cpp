#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "AllocationCounter.h"
#include "Barrage.h"
#include "BenchFolder.h"
#include "BotRace.h"
#include "platform/Component.h"
#include "platform/GameLoop.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/session/RaceStepOrder.h"

using namespace orvik;

namespace {

constexpr int kLiveProjectiles = 20;
constexpr int kMeasuredSteps = 2000;
// About a lap: every group of the level has been laid once, and every pool, list and
// routine of the race has grown to what it needs.
constexpr int kWarmSteps = 4000;
constexpr int kStepsBetweenSpeedUps = 400;

// Inside the step, as a driver would: keeps the barrage out on the road, and now and then
// sends the player off on a speed-up, so that it ploughs through traffic and strikes the
// other cars.
class Provoker : public Component {
 public:
  explicit Provoker(Barrage& barrage) : barrage(barrage) {}
  int FixedPhase() const override { return RaceStepOrder::Drivers; }
  void FixedUpdate() override {
    barrage.TopUp();
    live += barrage.Live();
    if (++steps % kStepsBetweenSpeedUps != 0) return;
    const GameData* data = GameData::Instance();
    if (PropControl* player = PlayerProps(); player && data) player->StartSpeedUp(data->SpeedUpTime);
  }
  double live = 0.0;

 private:
  static PropControl* PlayerProps() {
    const CarManager* cars = CarManager::Instance();
    return cars && !cars->propConList.empty() ? cars->propConList.front() : nullptr;
  }
  Barrage& barrage;
  long long steps = 0;
};

// What the fixed steps allocate, frame after frame, through the loop's hooks: from the end of
// the frame's input to the end of its first step, and from each step's end to the next's.
// The frame's other phases (the interface, the draw list) are not counted.
class StepAllocations {
 public:
  explicit StepAllocations(GameLoop& loop) {
    loop.AddHook(LoopPhase::Input, [this] { mark = AllocationCount(); });
    loop.AddHook(LoopPhase::AfterFixedStep, [this] {
      const std::uint64_t now = AllocationCount();
      allocations += now - mark;
      ++steps;
      mark = now;
    });
  }
  void Restart() {
    allocations = 0;
    steps = 0;
  }
  std::uint64_t allocations = 0;
  long long steps = 0;

 private:
  std::uint64_t mark = 0;
};

}  // namespace

// 2000 fixed steps of the busiest race (level 40, five cars) once it is warm, with contacts of
// every kind: about 20 shells, missiles, mines and peels out on the road (the player's among
// them), hits on the cars, coins picked up and flying to the counter, traffic smashed by the
// player's speed-ups and by the shots. "allocs" counts what those steps allocated in all,
// contacts included; the other counters show the contacts happened.
static void BM_WarmRaceStepsWithContacts(benchmark::State& state) {
  Log::SetEnabled(false);
  {
    BenchFolder folder;
    BotRace race(40);
    race.RunToStart();
    World& world = race.Session().GetWorld();
    Barrage barrage(world, kLiveProjectiles, true);
    Provoker& provoker = world.CreateNode("Provoker").AddComponent<Provoker>(barrage);
    StepAllocations counted(race.Session().Loop());
    const GameData& data = *GameData::Instance();
    while (counted.steps < kWarmSteps) race.Session().Run(1);
    counted.Restart();
    provoker.live = 0.0;
    // ORVIK_ALLOC_TRACE=1 prints where the fixed steps' allocations came from.
    if (AllocationTracesWanted()) TraceAllocationsWhile(&world.time.inFixedStep);
    const int coins = data.curCoin(), smashed = data.crashCarCount(), hits = data.beHitCount();
    for (auto _ : state)
      while (counted.steps < kMeasuredSteps) race.Session().Run(1);
    if (AllocationTracesWanted()) PrintAllocationTraces(stderr);
    TraceAllocationsWhile(nullptr);
    state.counters["allocs"] = static_cast<double>(counted.allocations);
    state.counters["allocs_per_step"] = static_cast<double>(counted.allocations) / counted.steps;
    state.counters["live"] = provoker.live / counted.steps;
    state.counters["coins"] = data.curCoin() - coins;
    state.counters["smashed"] = data.crashCarCount() - smashed;
    state.counters["player_hits"] = data.beHitCount() - hits;
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_WarmRaceStepsWithContacts)->Iterations(1);

// Every fixed step of a whole race as the bot drives it, from the first (the scene holds the
// steps while it loads) to the one in which the verdict falls, or for the endless race to the
// last before the time limit reports it: "allocs" counts what those steps allocated in all.
// The race reserves what it can need at once while it loads (RaceReservations): nothing is
// warmed here. Arg: the level, 0 for the endless race.
static void BM_WholeRaceStepAllocations(benchmark::State& state) {
  Log::SetEnabled(false);
  {
    BenchFolder folder;
    const int level = static_cast<int>(state.range(0));
    BotRace race(level, level == 0);
    std::uint64_t mark = 0, allocations = 0;
    long long steps = 0;
    bool over = false;
    race.Session().Loop().AddHook(LoopPhase::Input, [&] { mark = AllocationCount(); });
    race.Session().Loop().AddHook(LoopPhase::AfterFixedStep, [&] {
      const std::uint64_t now = AllocationCount();
      const CarManager* field = CarManager::Instance();
      // The step that hands out an unfinished race's summary is its report, not the race.
      if (!over && race.Session().RaceSummary().empty()) {
        allocations += now - mark;
        ++steps;
      }
      if (!race.Session().RaceSummary().empty() || (field && field->verdict != CarManager::Verdict::None)) over = true;
      mark = AllocationCount();
    });
    for (auto _ : state)
      while (!over) race.Session().Run(1);
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["steps"] = static_cast<double>(steps);
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_WholeRaceStepAllocations)->Arg(1)->Arg(7)->Arg(40)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
