#include "race/track/RoadCrossings.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/FigureEight.h"

namespace {

TEST(RoadCrossings, OnlyTheUpperRoadOfACrossingIsABridge) {
  const RoadPath path = orvik::test::FigureEight(30.0f);
  const std::vector<RoadCrossings::Span> spans = RoadCrossings::BridgeSpans(path);
  ASSERT_EQ(spans.size(), 1u);
  const RoadCrossings::Span& bridge = spans.front();
  // The bridge is the upper branch's crossing and reaches out on both sides of the lower
  // road's centre line, about as far as its reach.
  EXPECT_TRUE(RoadCrossings::IsOnBridge(spans, 0.75f * path.pathLen));
  for (float len = 0.0f; len < path.pathLen; len += 2.0f) {
    if (!RoadCrossings::IsOnBridge(spans, len)) continue;
    EXPECT_GT(path.GetPointByLen(len, 0.0f).y, 20.0f) << "a bridge at " << len << " of the lower road";
  }
  EXPECT_FALSE(RoadCrossings::IsOnBridge(spans, 0.25f * path.pathLen));
  const float length = bridge.to - bridge.from;
  EXPECT_GT(length, 2 * RoadCrossings::kBridgeReach * 0.8f);
  EXPECT_LT(length, 2 * RoadCrossings::kBridgeReach * 1.6f);
}

TEST(RoadCrossings, ALevelCrossingAndAFlatLoopHaveNoBridge) {
  EXPECT_TRUE(RoadCrossings::BridgeSpans(orvik::test::FigureEight(0.0f)).empty());
  RoadPath oval;
  ASSERT_TRUE(oval.Build({{0, 0, 0}, {300, 4, 0}, {300, 8, 300}, {0, 4, 300}}, "oval"));
  EXPECT_TRUE(RoadCrossings::BridgeSpans(oval).empty());
}

}  // namespace
