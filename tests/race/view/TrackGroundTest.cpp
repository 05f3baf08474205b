/*
 * Checks the height of the land around a road. The ground is built from a path and its bridge
 * spans, and is then asked for heights at points taken from the road, beneath the bridges and far
 * outside the loop.
 */
#include "race/view/TrackGround.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/FigureEight.h"

namespace {

// Off its bridges the road lies on the land: never under it, never floating over it, across
// the road and out past its walls, on the climbs as on the flat.
TEST(TrackGround, TheRoadLiesOnTheLandAndTheLandUnderABridgeFollowsTheRoadBelow) {
  const RoadPath path = orvik::test::FigureEight(30.0f);
  const std::vector<RoadCrossings::Span> bridges = RoadCrossings::BridgeSpans(path);
  ASSERT_FALSE(bridges.empty());
  const TrackGround ground(path, bridges);
  // Looks 60 units both ways for a bridge, because the land may already fall away before one.
  // Adding the lap keeps fmod's argument from going negative: at 10 on a lap of 1000, -60 gives
  // 950.
  const auto nearBridge = [&](float len) {
    for (float d = -60.0f; d <= 60.0f; d += 10.0f)
      if (RoadCrossings::IsOnBridge(bridges, std::fmod(len + d + path.pathLen, path.pathLen))) return true;
    return false;
  };
  int checked = 0;
  for (float len = 0.0f; len < path.pathLen; len += 7.0f) {
    if (nearBridge(len)) continue;
    for (float offset : {0.0f, 12.0f, -12.0f, 21.0f, -21.0f, 25.0f, -25.0f}) {
      const glm::vec3 road = path.GetPointByLen(len, offset);
      const float land = ground.HeightAt(road.x, road.z);
      ASSERT_LT(land, road.y - 0.1f) << "land over the road at " << len << ", offset " << offset;
      ASSERT_GT(land, road.y - 1.5f) << "road floating at " << len << ", offset " << offset;
      ++checked;
    }
  }
  // Guards against a pass in which nearly all places were skipped as near a bridge.
  EXPECT_GT(checked, 500);
  for (const RoadCrossings::Span& bridge : bridges) {
    const glm::vec3 deck = path.GetPointByLen(0.5f * (bridge.from + bridge.to), 0.0f);
    EXPECT_LT(ground.HeightAt(deck.x, deck.z), deck.y - 25.0f);
  }
}

TEST(TrackGround, FarFromTheRoadTheLandSettlesToTheStartOrBelowItBySea) {
  const RoadPath path = orvik::test::FigureEight(30.0f);
  const float start = path.GetPointByLen(0.0f, 0.0f).y;
  const TrackGround inland(path, {}), coast(path, {}, 14.0f);
  // These are plan positions: the second component, far.y, is the world's z.
  for (const glm::vec2 far : {glm::vec2(0.0f, 500.0f), glm::vec2(-650.0f, 0.0f), glm::vec2(500.0f, -450.0f)}) {
    EXPECT_NEAR(inland.HeightAt(far.x, far.y), start, 1e-3f);
    EXPECT_NEAR(coast.HeightAt(far.x, far.y), start - 14.0f, 1e-3f);
  }
}

}  // namespace
