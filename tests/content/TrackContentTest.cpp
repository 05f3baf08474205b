// Every shipped track, checked as a driver would meet it: a closed path that turns gently
// enough for the inner lane, never comes back close to itself except over a bridge high
// enough for a blast below to miss the road above, and climbs no steeper than a kart can take.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/tables/RoadData.h"
#include "race/track/RoadPath.h"

namespace {

constexpr float kLane = 18.0f;
constexpr float kMinRadius = 40.0f;   // the inner lane keeps 22 units of radius
constexpr float kMinGap = 60.0f;      // walls of two far parts of the road never meet
constexpr float kFarAlong = 120.0f;   // beyond this along the path, parts count as far apart
constexpr float kMaxSlope = 0.08f;
// A mine's or a flying bomb's blast reaches 20 units.
constexpr float kBridgeClearance = 21.0f;
constexpr float kStep = 5.0f;

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

// The radius of the circle through three points seen from above.
float Radius(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const float area2 = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  if (area2 < 1e-6f) return INFINITY;
  return glm::length(b - a) * glm::length(c - b) * glm::length(a - c) / (2.0f * area2);
}

class TrackContentTest : public orvik::test::DataFixture {
 protected:
  ~TrackContentTest() override { RoadData::ResetInstance(); }
};

TEST_F(TrackContentTest, EveryTrackIsSmoothClosedAndClearOfItself) {
  RoadData::ResetInstance();
  RoadData& roads = RoadData::Instance();
  ASSERT_GE(roads.GetDataRow(), 10);
  std::vector<int> bridges;
  for (const std::string& id : roads.GetIds()) {
    SCOPED_TRACE("RoadData row " + id);
    RoadPath path;
    ASSERT_TRUE(path.Build(roads.GetPointList(std::stoi(id)), id));
    EXPECT_FALSE(roads.GetType(std::stoi(id)).empty());
    EXPECT_LT(glm::length(path.smoothPointList.front() - path.smoothPointList.back()), 1e-3f);

    std::vector<glm::vec3> centre;
    for (float len = 0; len < path.pathLen; len += kStep) centre.push_back(path.GetPointByLen(len, 0));
    const std::size_t n = centre.size();
    float tightest = INFINITY, steepest = 0.0f, closest = INFINITY, lowestBridge = INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec3& a = centre[(i + n - 2) % n];
      const glm::vec3& b = centre[i];
      const glm::vec3& c = centre[(i + 2) % n];
      tightest = std::min(tightest, Radius(Flat(a), Flat(b), Flat(c)));
      steepest = std::max(steepest, std::fabs(centre[(i + 1) % n].y - b.y) / kStep);
      // Both lanes move forward wherever the centre does: no lane folds back in a corner.
      for (float side : {-kLane, kLane}) {
        const float len = static_cast<float>(i) * kStep;
        const glm::vec3 lane = path.GetPointByLen(len + kStep, side) - path.GetPointByLen(len, side);
        const glm::vec3 ahead = path.GetPointByLen(len + kStep, 0) - b;
        ASSERT_GT(glm::dot(lane, ahead), 0.0f) << "lane " << side << " folds at " << len;
      }
      for (std::size_t j = i + 1; j < n; ++j) {
        const float along = static_cast<float>(j - i) * kStep;
        if (std::min(along, path.pathLen - along) < kFarAlong) continue;
        const float flat = glm::length(Flat(centre[j]) - Flat(b));
        if (flat < kMinGap && std::fabs(centre[j].y - b.y) >= kBridgeClearance)
          lowestBridge = std::min(lowestBridge, std::fabs(centre[j].y - b.y));
        else
          closest = std::min(closest, flat);
      }
    }
    EXPECT_GE(tightest, kMinRadius);
    EXPECT_GE(closest, kMinGap);
    EXPECT_LE(steepest, kMaxSlope);
    if (lowestBridge < INFINITY) bridges.push_back(std::stoi(id));
  }
  // The tracks drawn with a bridge over their own road have one.
  EXPECT_EQ(bridges, (std::vector<int>{8, 10}));
}

}  // namespace
