#include <benchmark/benchmark.h>

#include "data/tables/RoadData.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "race/track/RoadPath.h"

namespace {

// The control points of the longest shipped track (the one with the most points).
std::vector<glm::vec3> LongestTrack() {
  orvik::Resources::SetRoot(ORVIK_DEFAULT_RESOURCE_DIR);
  RoadData& roads = RoadData::Instance();
  std::vector<glm::vec3> longest;
  for (const std::string& id : roads.GetIds()) {
    std::vector<glm::vec3> points = roads.GetPointList(std::stoi(id));
    if (points.size() > longest.size()) longest = std::move(points);
  }
  return longest;
}

}  // namespace

// What every car, look-ahead point and projectile asks several times a fixed step: lengths
// spread over three laps, with an offset, so the wrap and the side vector are both paid for.
static void BM_GetPointByLen(benchmark::State& state) {
  RoadPath path;
  path.Build(LongestTrack(), "longest track");
  const float step = path.pathLen * 3.0f / 1021.0f;
  float len = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.GetPointByLen(len, 9.0f));
    len += step;
    if (len > 3.0f * path.pathLen) len -= 3.0f * path.pathLen;
  }
  state.counters["samples"] = static_cast<double>(path.smoothPointList.size());
}
BENCHMARK(BM_GetPointByLen);

// Building the path once when a race starts.
static void BM_BuildPath(benchmark::State& state) {
  const std::vector<glm::vec3> points = LongestTrack();
  for (auto _ : state) {
    RoadPath path;
    path.Build(points, "longest track");
    benchmark::DoNotOptimize(path.pathLen);
  }
}
BENCHMARK(BM_BuildPath)->Unit(benchmark::kMicrosecond);
