#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "data/DataFixture.h"
#include "data/ShortLevelTime.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/GameLevelData.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/Resources.h"
#include "race/rules/CarManager.h"
#include "scenes/HeadlessGame.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

struct Race {
  const char* name;
  int level;  // 0: the endless race
  std::uint64_t seed;
  // Cut the level's time to this many seconds and take the revive it then offers.
  int shortTime = 0;
};
void PrintTo(const Race& race, std::ostream* out) { *out << race.name << " seed " << race.seed; }

using test::ShortLevelTime;

// What one fixed step allocated; whether the race stood decided at its end, and whether its
// summary line had been handed out.
struct Step {
  std::uint64_t allocations = 0;
  bool decided = false;
  bool reported = false;
};

class RaceAllocationTest : public test::ProfileFixture, public testing::WithParamInterface<Race> {
 protected:
  RaceAllocationTest() {
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
  }
  ~RaceAllocationTest() override { AudioManger::ResetInstance(); }
};

// Room for every step of the longest race (900 s) and its results, made before the count.
constexpr std::size_t kMostSteps = 60000;

}  // namespace

// A whole headless race of the shipped content with the bot at the wheel, counted step by step
// through the loop's hooks as the benchmarks count (from the end of a frame's input to the end
// of its first step, and from each step's end to the next's): every fixed step of the race,
// from its first (the scene holds the steps while it loads) to the one in which its verdict
// falls, allocates nothing. A revived race counts on to its last verdict; a race run to the
// time limit, to the step before the one that reports it. What follows is the results: the
// ranking, the crediting and saving of the profile, the summary line; those steps are
// reported, not held to zero. ORVIK_ALLOC_TRACE=1 prints where the race's
// allocations came from.
TEST_P(RaceAllocationTest, NoFixedStepOfTheRaceAllocates) {
  const Race& race = GetParam();
  std::optional<ShortLevelTime> shortRace;
  if (race.shortTime > 0) shortRace.emplace(race.level, race.shortTime);
  PlayerData& player = PlayerData::Instance();
  if (race.level == 0) {
    player.SetGameMode("WuJin");
  } else {
    player.SetGameMode("Level");
    player.SetSelectedLevel(race.level);
  }
  Device::SeedAll(race.seed);
  GameSessionOptions options;
  options.autoplay = true;
  options.revive = race.shortTime > 0;
  HeadlessGame game(options);
  GameSession& session = game.Session();
  session.LoadFirstScene(SceneType::GameScene);
  World& world = session.GetWorld();

  std::vector<Step> steps;
  steps.reserve(kMostSteps);
  std::uint64_t mark = 0;
  const auto decided = [] {
    const CarManager* field = CarManager::Instance();
    return field && field->verdict != CarManager::Verdict::None;
  };
  session.Loop().AddHook(LoopPhase::Input, [&] { mark = AllocationCount(); });
  session.Loop().AddHook(LoopPhase::AfterFixedStep, [&] {
    const std::uint64_t made = AllocationCount() - mark;
    if (steps.size() < steps.capacity()) steps.push_back({made, decided(), !session.RaceSummary().empty()});
    mark = AllocationCount();
  });
  session.Loop().AddHook(LoopPhase::FrameEnd, [&] {
    if (!session.RaceSummary().empty()) session.Quit();
  });
  // Every fixed step is traced, the results' too.
  if (AllocationTracesWanted()) TraceAllocationsWhile(&world.time.inFixedStep);
  session.Run(60 * 60 * 16);
  if (AllocationTracesWanted()) PrintAllocationTraces(stderr);
  TraceAllocationsWhile(nullptr);
  ASSERT_FALSE(session.RaceSummary().empty()) << "the race reached its results";
  ASSERT_LT(steps.size(), kMostSteps);

  // The race's steps end with the last one in which a verdict fell; a race that runs to the
  // time limit (the endless race) ends with the step before the one that reports it.
  std::size_t last = steps.size();
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].decided && (i == 0 || !steps[i - 1].decided)) last = i;
  if (last == steps.size())
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (steps[i].reported) {
        last = i - 1;
        break;
      }
  ASSERT_LT(last, steps.size()) << "a verdict fell, or the race ran to its time limit";
  std::uint64_t inRace = 0, afterVerdict = 0;
  std::string allocating;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    (i <= last ? inRace : afterVerdict) += steps[i].allocations;
    if (i <= last && steps[i].allocations > 0 && allocating.size() < 400)
      allocating += " step " + std::to_string(i) + ": " + std::to_string(steps[i].allocations) + ";";
  }
  std::printf("%s seed %llu: %zu steps to the verdict, %llu allocations in them; %zu steps of results after it, "
              "%llu allocations in them\n",
              race.name, static_cast<unsigned long long>(race.seed), last + 1, static_cast<unsigned long long>(inRace),
              steps.size() - last - 1, static_cast<unsigned long long>(afterVerdict));
  EXPECT_EQ(inRace, 0u) << "allocating steps:" << allocating << " (ORVIK_ALLOC_TRACE=1 tells where)";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, RaceAllocationTest,
    testing::Values(Race{"RankLevel1", 1, 1}, Race{"RankLevel1", 1, 7}, Race{"RankLevel1", 1, 23},
                    Race{"LimitTimeLevel2", 2, 1}, Race{"LimitTimeLevel2", 2, 7}, Race{"LimitTimeLevel2", 2, 23},
                    Race{"DualMeetLevel4", 4, 1}, Race{"DualMeetLevel4", 4, 7}, Race{"DualMeetLevel4", 4, 23},
                    Race{"WeedoutLevel7", 7, 1}, Race{"WeedoutLevel7", 7, 7}, Race{"WeedoutLevel7", 7, 23},
                    Race{"RankLevel40", 40, 1}, Race{"RankLevel40", 40, 7}, Race{"RankLevel40", 40, 23},
                    Race{"Endless", 0, 1}, Race{"Endless", 0, 7}, Race{"Endless", 0, 23},
                    Race{"RevivedLevel2", 2, 4, 30}),
    [](const testing::TestParamInfo<Race>& info) {
      return std::string(info.param.name) + "Seed" + std::to_string(info.param.seed);
    });
