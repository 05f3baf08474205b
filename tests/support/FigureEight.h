#pragma once
#include <cmath>
#include <vector>

#include "race/track/RoadPath.h"

namespace orvik::test {

// A figure of eight 600 wide whose two branches cross at the origin, square on: a quarter of the
// way round the lap on the lower branch, three quarters of the way round `bridge` higher, the
// road easing up and down between the two.
inline RoadPath FigureEight(float bridge) {
  std::vector<glm::vec3> points;
  constexpr int kPoints = 40;
  for (int i = 0; i < kPoints; ++i) {
    const float t = 6.2831853f * i / kPoints + 1.5707963f;
    points.push_back({300.0f * std::sin(t), bridge * 0.5f * (1.0f + std::cos(t)), 150.0f * std::sin(2.0f * t)});
  }
  RoadPath path;
  path.Build(points, "figure of eight");
  return path;
}

}  // namespace orvik::test
