#include <benchmark/benchmark.h>

#include <cstdint>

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
    const int coins = data.curCoin(), smashed = data.crashCarCount(), hits = data.beHitCount();
    for (auto _ : state)
      while (counted.steps < kMeasuredSteps) race.Session().Run(1);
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
