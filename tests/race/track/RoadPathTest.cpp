/*
 * Checks the road's centre line: control points are closed into a loop, smoothed into evenly
 * numbered samples, and given a running length, from which points are looked up by distance, by
 * share of the lap and by sideways offset. Most tests build a path and then query it; the
 * degenerate one fills the samples by hand and has to call CalPahtLen itself before any query. The
 * lookup is also compared with a plain search written here, and broken input must still give
 * finite answers.
 */
#include "race/track/RoadPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using orvik::test::LogCapture;

// A flat square of side 100, so its straight perimeter is 400. The order runs along +x, then +z,
// which fixes the direction of travel the offset tests rely on.
const std::vector<glm::vec3> kSquare = {
    {0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_LT(glm::length(actual - expected), tolerance)
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class SquarePath : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a path that was not built.
  void SetUp() override { ASSERT_TRUE(path.Build(kSquare, "square")); }
  RoadPath path;
};

TEST_F(SquarePath, ClosesIntoALoopThroughEveryCorner) {
  ASSERT_EQ(path.origPointList.size(), 5u);
  EXPECT_EQ(path.origPointList.back(), kSquare.front());
  // A hundred steps for each of the five listed points, plus the closing sample: 5 * 100 + 1.
  ASSERT_EQ(path.smoothPointList.size(), 501u);
  EXPECT_EQ(path.smoothPointList.front(), path.smoothPointList.back());
  // 500 samples over the loop's four sections: a corner every 125 samples.
  for (int corner = 0; corner < 4; ++corner)
    ExpectNear(path.smoothPointList[corner * 125], kSquare[corner], 1e-3f);

  ASSERT_EQ(path.pointLenInPath.size(), path.smoothPointList.size());
  EXPECT_EQ(path.pointLenInPath.front(), 0.0f);
  EXPECT_EQ(path.pointLenInPath.back(), path.pathLen);
  for (std::size_t i = 1; i < path.pointLenInPath.size(); ++i)
    ASSERT_GE(path.pointLenInPath[i], path.pointLenInPath[i - 1]) << "at " << i;
  // Through every corner, so longer than the perimeter, but only a little.
  EXPECT_GT(path.pathLen, 400.0f);
  EXPECT_LT(path.pathLen, 440.0f);
}

// Only lengths beyond the lap wrap. Exactly one lap stays on the last sample, and a negative
// length is held at the first sample instead of counting back from the end.
TEST_F(SquarePath, LengthsWrapAcrossLapsButNotAtTheEndOrBelowZero) {
  const float lap = path.pathLen;
  ExpectNear(path.GetPointByLen(0, 0), kSquare[0], 1e-4f);
  ExpectNear(path.GetPointByLen(lap + 5, 0), path.GetPointByLen(5, 0), 1e-3f);
  ExpectNear(path.GetPointByLen(2 * lap + 5, 0), path.GetPointByLen(5, 0), 1e-3f);
  // The tolerance is wider because the sum is above 400,000, where neighbouring floats lie 1/32
  // apart, so the remainder after wrapping is that coarse.
  ExpectNear(path.GetPointByLen(1000 * lap + 5, 0), path.GetPointByLen(5, 0), 0.1f);
  EXPECT_EQ(path.GetPointByLen(lap, 0), path.smoothPointList.back());
  EXPECT_EQ(path.GetPointByLen(-3, 0), path.smoothPointList.front());
  EXPECT_EQ(path.GetPointByPercent(1.5f), path.GetPointByPercent(1.0f));
  ExpectNear(path.GetPointByPercent(0.5f), path.GetPointByLen(lap / 2, 0), 1e-4f);
}

TEST_F(SquarePath, PositiveOffsetsGoLeftOfTravel) {
  // Halfway between (100,0,0) and (100,0,100) the curve heads +z, so left is -x.
  const float len = (path.pointLenInPath[125] + path.pointLenInPath[250]) / 2;
  const glm::vec3 centre = path.GetPointByLen(len, 0);
  ExpectNear(path.GetPointByLen(len, 9), centre + glm::vec3(-9, 0, 0), 0.05f);
  ExpectNear(path.GetPointByLen(len, -9), centre + glm::vec3(9, 0, 0), 0.05f);
  // Everywhere the offset is horizontal, across the road and as long as asked.
  for (float at = 0; at < path.pathLen; at += 7.3f) {
    // Half a unit further along stands in for the heading. On a bend this chord is slightly off
    // the segment's direction, hence the 0.02 allowed in the dot product below.
    const glm::vec3 ahead = path.GetPointByLen(at + 0.5f, 0) - path.GetPointByLen(at, 0);
    // Heading (0, 0, 1) with left at (-1, 0, 0) gives a cross product of (0, -1, 0), the negative
    // y that is expected below.
    const glm::vec3 side = path.GetPointByLen(at, 18) - path.GetPointByLen(at, 0);
    ASSERT_NEAR(glm::length(side), 18.0f, 1e-3f) << "at " << at;
    ASSERT_NEAR(side.y, 0.0f, 1e-5f);
    ASSERT_NEAR(glm::dot(glm::normalize(ahead), side / 18.0f), 0.0f, 0.02f) << "at " << at;
    // Left of travel: in this left-handed frame ahead x left points down.
    ASSERT_LT(glm::cross(ahead, side).y, 0.0f) << "at " << at;
  }
}

TEST(RoadPathSearch, FindsTheSameSegmentAsAPlainSearchEverywhere) {
  // An uneven loop, so samples are unevenly spaced along the length.
  RoadPath path;
  ASSERT_TRUE(path.Build({{0, 0, 0}, {300, 0, 20}, {320, 5, 200}, {150, 0, 260}, {140, 0, 230},
                          {-40, 0, 180}},
                         "uneven loop"));
  const std::vector<float>& lengths = path.pointLenInPath;
  // A second, simpler lookup to compare with. Leaving the last length out of the search keeps lo +
  // 1 inside the list: with lengths 0, 4, 9 and len 9 the search covers 0 and 4, lo becomes 1 and
  // t is 5 / 5 = 1, the end point.
  auto reference = [&](float len) {
    if (len > path.pathLen) len = std::fmod(len, path.pathLen);
    // The last segment start at or before len, among the segments.
    auto after = std::upper_bound(lengths.begin(), lengths.end() - 1, len);
    const std::size_t lo = after == lengths.begin() ? 0 : (after - lengths.begin()) - 1;
    const float t = std::clamp((len - lengths[lo]) / (lengths[lo + 1] - lengths[lo]), 0.0f, 1.0f);
    return path.smoothPointList[lo] + (path.smoothPointList[lo + 1] - path.smoothPointList[lo]) * t;
  };
  std::vector<float> probes = {-1.0f, 0.0f, path.pathLen};
  for (float len = 0; len < 2 * path.pathLen; len += 0.173f) probes.push_back(len);
  // The sample lengths themselves are probed too, since a search is most easily one segment off
  // exactly on a boundary.
  for (float len : lengths) probes.push_back(len);
  for (float len : probes) ExpectNear(path.GetPointByLen(len, 0), reference(len), 2e-3f);
}

// No points, a single point, and one point three times over: the last shows that distinct points
// count, not the size of the list.
TEST(RoadPathInvalid, TooFewDistinctPointsGiveNoPathAndQueriesStillAnswer) {
  const std::vector<std::vector<glm::vec3>> cases = {
      {}, {{5, 0, 5}}, {{5, 0, 5}, {5, 0, 5}, {5, 0, 5}}};
  for (const auto& points : cases) {
    LogCapture log;
    RoadPath path;
    EXPECT_FALSE(path.Build(points, "RoadData row 9"));
    EXPECT_FALSE(path.IsValid());
    EXPECT_TRUE(log.Contains("no path"));
    EXPECT_TRUE(log.Contains("RoadData row 9"));
    // No endless wrap loop, no division by zero: the first point or the origin.
    const glm::vec3 expected = points.empty() ? glm::vec3(0) : points[0];
    // The offset of 9 has no effect here, as a path without a direction has no left side.
    EXPECT_EQ(path.GetPointByLen(1e9f, 9), expected);
    EXPECT_EQ(path.GetPointByPercent(0.5f), expected);
  }
}

TEST(RoadPathDegenerate, SegmentsWithoutLengthOrDirectionGiveTheirFirstPoint) {
  RoadPath path;
  // A repeated point at the end and a vertical step at the start.
  path.smoothPointList = {{0, -5, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}};
  // The samples were set directly, so their lengths have to be worked out before any query: 5 up,
  // 10 along and 0 for the repeated point make 15.
  path.CalPahtLen();
  ASSERT_FLOAT_EQ(path.pathLen, 15.0f);
  // Both borrow the direction of the middle segment (heading +x: left is +z).
  EXPECT_EQ(path.GetPointByLen(15, 2), glm::vec3(10, 0, 2));
  EXPECT_EQ(path.GetPointByLen(0, 2), glm::vec3(0, -5, 2));
  for (float at = -10; at < 40; at += 0.37f) {
    const glm::vec3 p = path.GetPointByLen(at, -18);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "at " << at;
  }
  // NaN compares false with everything, so neither the wrap nor the range checks catch it; the
  // answer must still be a real sample.
  EXPECT_EQ(path.GetPointByLen(std::nanf(""), 0), path.smoothPointList.front());
}

TEST(RoadPathSmoothing, OpenListsGetPhantomEndsAndShortListsNoCurve) {
  EXPECT_TRUE(RoadPath::GetSmoothPath({}).empty());
  EXPECT_TRUE(RoadPath::GetSmoothPath({{1, 2, 3}}).empty());
  const std::vector<glm::vec3> open = {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}};
  const auto controls = RoadPath::PathControlPointGenerator(open);
  ASSERT_EQ(controls.size(), 5u);
  // The phantom ends mirror the neighbouring point through the end point: 0 - (10 - 0) = -10 at
  // the start, and (20, 10) + (10, 10) = (30, 20) in x and z at the other end.
  ExpectNear(controls[0], {-10, 0, 0}, 1e-5f);
  ExpectNear(controls[4], {30, 0, 20}, 1e-5f);
  const auto curve = RoadPath::GetSmoothPath(open);
  ASSERT_EQ(curve.size(), 301u);
  ExpectNear(curve.front(), open.front(), 1e-5f);
  ExpectNear(curve.back(), open.back(), 1e-4f);
  // Three points make two sections, so halfway through the curve is exactly the middle point.
  ExpectNear(RoadPath::Interp(controls, 0.5f), open[1], 1e-4f);
}

}  // namespace
