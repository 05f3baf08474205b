#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

// The smoothed centre line of one closed track and the two questions everything on the track
// asks of it: where is length L at offset X, and how long is a lap. It knows nothing of scenes,
// so tools and tests use it as it is; the race's RoadPathManager holds one.
class RoadPath {
 public:
  // Samples of the smooth curve per entry of the closed control list.
  static constexpr int kSamplesPerPoint = 100;

  // The path: the sampled smooth curve, first to last; first and last coincide.
  std::vector<glm::vec3> smoothPointList;
  // The control points with the first one appended again, so every track is closed.
  std::vector<glm::vec3> origPointList;
  // Path length from point 0 to point i; the last entry is pathLen.
  std::vector<float> pointLenInPath;
  float pathLen = 0.0f;

  // Closes the control points into a loop, smooths it and measures it. A list that does not
  // give a path of some length (fewer than two distinct points) leaves an invalid path: it logs
  // "no path" with `name` and returns false, and a race must not start on it.
  bool Build(const std::vector<glm::vec3>& controlPoints, std::string_view name);
  bool IsValid() const { return pathLen > 0.0f; }

  // Recomputes the lengths and the sideways directions from smoothPointList.
  void CalPahtLen();

  // The world point at path length `len`, moved `offset` sideways (positive = left of travel).
  // Lengths past a lap wrap round; lengths below 0 give the first point. An invalid path
  // answers its first point (or the origin) so that a caller that did not check cannot crash.
  glm::vec3 GetPointByLen(float len, float offset) const;
  // The centre-line point at percent × pathLen; percent above 1 counts as 1.
  glm::vec3 GetPointByPercent(float percent) const;

  // A uniform Catmull-Rom curve through the points, kSamplesPerPoint samples per point plus
  // the last one; fewer than two points give an empty list.
  static std::vector<glm::vec3> GetSmoothPath(const std::vector<glm::vec3>& points);
  // The points with a phantom point at each end; a closed list gets the neighbours across the
  // seam instead, so the curve runs smoothly through its first point.
  static std::vector<glm::vec3> PathControlPointGenerator(const std::vector<glm::vec3>& points);
  // One point of the curve at t in [0, 1] over a control array from PathControlPointGenerator.
  static glm::vec3 Interp(const std::vector<glm::vec3>& controls, float t);

 private:
  static constexpr std::size_t kSegmentsPerStretch = 8;
  void IndexStretches();

  // Unit left-of-travel direction of each segment (horizontal), taken once so that a query
  // does no square root; a segment with no horizontal extent borrows its neighbour's.
  std::vector<glm::vec3> sideList;
  // A coarse index over the lengths: the path cut into equal stretches, each knowing the
  // segment it starts in, so a query's binary search runs over a handful of segments.
  std::vector<std::uint32_t> stretchStart;
  float stretchesPerUnit = 0.0f;
};
