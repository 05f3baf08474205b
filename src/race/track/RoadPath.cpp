/*
 * Turns control points into a closed, evenly indexed curve and answers position queries from
 * tables. Build closes the list, samples the curve and has CalPahtLen derive the running lengths,
 * the sideways directions and the stretch index. GetPointByLen reads all of these together, so
 * whoever changes smoothPointList has to run CalPahtLen before the next query.
 */
#include "race/track/RoadPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Log.h"

using namespace orvik;

namespace {
// Compared with a squared distance, so ends within 1e-5 of each other count as the same point.
constexpr float kClosedSeamSquared = 1e-10f;
}  // namespace

bool RoadPath::Build(const std::vector<glm::vec3>& controlPoints, std::string_view name) {
  smoothPointList.clear();
  origPointList = controlPoints;
  if (!origPointList.empty()) origPointList.push_back(origPointList.front());
  smoothPointList = GetSmoothPath(origPointList);
  CalPahtLen();
  if (IsValid()) return true;
  Log::Error("no path: ", name, " has fewer than two distinct points (", controlPoints.size(),
             " given)");
  return false;
}

void RoadPath::CalPahtLen() {
  pointLenInPath.clear();
  sideList.clear();
  stretchStart.clear();
  pathLen = 0.0f;
  const std::size_t count = smoothPointList.size();
  if (count < 2) return;

  pointLenInPath.reserve(count);
  sideList.reserve(count - 1);
  pointLenInPath.push_back(0.0f);
  // Summed in double so that the rounding of many short steps does not pile up along the lap; only
  // the stored lengths are float.
  double total = 0.0;
  for (std::size_t i = 1; i < count; ++i) {
    const glm::vec3 step = smoothPointList[i] - smoothPointList[i - 1];
    total += glm::length(step);
    pointLenInPath.push_back(static_cast<float>(total));
    // cross(step, up): with y up and z forward this points to the left of travel.
    const glm::vec3 side(-step.z, 0.0f, step.x);
    const float horizontal = glm::length(side);
    sideList.push_back(horizontal > 1e-6f ? side / horizontal : glm::vec3(0.0f));
  }
  pathLen = pointLenInPath.back();

  // Flat spots (repeated control points, a vertical step) have no direction of their own.
  glm::vec3 last(0.0f);
  // The forward pass gives a flat segment the direction before it. Flat segments at the very start
  // have none yet, so the backward pass fills them from the first real direction after them.
  for (glm::vec3& side : sideList) {
    if (side != glm::vec3(0.0f)) last = side;
    else side = last;
  }
  for (auto it = sideList.rbegin(); it != sideList.rend(); ++it) {
    if (*it != glm::vec3(0.0f)) last = *it;
    else *it = last;
  }
  if (pathLen > 0.0f) IndexStretches();
}

void RoadPath::IndexStretches() {
  const std::size_t segments = pointLenInPath.size() - 1;
  // Three control points close to four entries and 400 segments, which make 50 stretches. One
  // entry more is stored, so that a query in the last stretch can still read the start of the
  // next.
  const std::size_t stretches = std::max<std::size_t>(1, segments / kSegmentsPerStretch);
  stretchesPerUnit = static_cast<float>(stretches) / pathLen;
  stretchStart.resize(stretches + 1);
  std::size_t segment = 0;
  for (std::size_t s = 0; s <= stretches; ++s) {
    const float at = static_cast<float>(s) / stretchesPerUnit;
    while (segment + 1 < segments && pointLenInPath[segment + 1] <= at) ++segment;
    stretchStart[s] = static_cast<std::uint32_t>(segment);
  }
}

glm::vec3 RoadPath::GetPointByLen(float len, float offset) const {
  if (!(pathLen > 0.0f)) return smoothPointList.empty() ? glm::vec3(0.0f) : smoothPointList[0];
  // A remainder, not a loop of subtractions: any length wraps in the same few steps.
  if (len > pathLen) len -= pathLen * std::floor(len / pathLen);

  // The last segment start at or before len (segment 0 for lengths below 0 and NaN): the
  // stretch index narrows it down, one segment of slack on each side absorbs rounding, and a
  // branch-free binary search finishes it.
  const float* lengths = pointLenInPath.data();
  // A positive pathLen means CalPahtLen has filled the index, so neither this subtraction nor the
  // one on the point count can go below zero.
  const std::size_t stretches = stretchStart.size() - 1;
  const float scaled = len > 0.0f ? len * stretchesPerUnit : 0.0f;
  // A length of exactly one lap is not wrapped and scales to the stretch count itself, one past
  // the last stretch, so it is capped here.
  const std::size_t stretch = std::min(static_cast<std::size_t>(scaled), stretches - 1);
  std::size_t lo = stretchStart[stretch] > 0 ? stretchStart[stretch] - 1 : 0;
  const std::size_t last = std::min<std::size_t>(stretchStart[stretch + 1] + 1,
                                                 pointLenInPath.size() - 2);
  std::size_t size = last - lo + 1;
  // The answer stays within the size entries from lo. Five candidates shrink to 3, 2 and then 1,
  // whichever way each comparison goes.
  while (size > 1) {
    const std::size_t half = size / 2;
    lo = lengths[lo + half] <= len ? lo + half : lo;
    size -= half;
  }
  const std::size_t j = lo + 1;
  const float span = lengths[j] - lengths[lo];
  float t = span > 0.0f ? (len - lengths[lo]) / span : 0.0f;
  // Written so that NaN lands on 0 as well.
  if (!(t > 0.0f)) t = 0.0f;
  else if (t > 1.0f) t = 1.0f;

  glm::vec3 point = smoothPointList[lo] + (smoothPointList[j] - smoothPointList[lo]) * t;
  if (offset != 0.0f) point += sideList[lo] * offset;
  return point;
}

// A negative percent is passed on as a negative length and so gives the first point.
glm::vec3 RoadPath::GetPointByPercent(float percent) const {
  if (percent > 1.0f) percent = 1.0f;
  return GetPointByLen(percent * pathLen, 0.0f);
}

std::vector<glm::vec3> RoadPath::GetSmoothPath(const std::vector<glm::vec3>& points) {
  std::vector<glm::vec3> result;
  if (points.size() < 2) return result;
  const std::vector<glm::vec3> controls = PathControlPointGenerator(points);
  const int samples = kSamplesPerPoint * static_cast<int>(points.size());
  result.reserve(static_cast<std::size_t>(samples) + 1);
  // Both ends are included, so t reaches exactly 0 and 1 and the curve meets its first and last
  // control points.
  for (int i = 0; i <= samples; ++i)
    result.push_back(Interp(controls, static_cast<float>(i) / static_cast<float>(samples)));
  return result;
}

std::vector<glm::vec3> RoadPath::PathControlPointGenerator(const std::vector<glm::vec3>& points) {
  const std::size_t m = points.size();
  std::vector<glm::vec3> controls(m + 2);
  for (std::size_t i = 0; i < m; ++i) controls[i + 1] = points[i];
  if (m < 2) {
    if (m == 1) controls[0] = controls[2] = points[0];
    return controls;
  }
  // An open end gets its neighbour mirrored through it: points at 0 and 10 put the phantom at -10.
  controls[0] = controls[1] + (controls[1] - controls[2]);
  controls[m + 1] = controls[m] + (controls[m] - controls[m - 1]);
  const glm::vec3 seam = controls[1] - controls[m];
  // For A B C A the last entry repeats the first, so the neighbours across the seam lie one
  // further in: the controls become C A B C A B.
  if (glm::dot(seam, seam) < kClosedSeamSquared) {
    controls[0] = controls[m - 1];
    controls[m + 1] = controls[2];
  }
  return controls;
}

glm::vec3 RoadPath::Interp(const std::vector<glm::vec3>& controls, float t) {
  // Each section needs four controls in a row, so six controls give three sections.
  const int sections = static_cast<int>(controls.size()) - 3;
  if (sections < 1) return controls.empty() ? glm::vec3(0.0f) : controls[controls.size() / 2];
  int k = static_cast<int>(std::floor(t * static_cast<float>(sections)));
  // With three sections, t = 0.5 gives k = 1 and u = 0.5, while t = 1 would give k = 3. Lowering
  // that to 2 makes u = 1, the end of the last section.
  if (k > sections - 1) k = sections - 1;
  if (k < 0) k = 0;
  const float u = t * static_cast<float>(sections) - static_cast<float>(k);
  const glm::vec3& a = controls[k];
  const glm::vec3& b = controls[k + 1];
  const glm::vec3& c = controls[k + 2];
  const glm::vec3& d = controls[k + 3];
  // At u = 0 this is b and at u = 1 it is c; a and d only shape the tangents.
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                 (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}
