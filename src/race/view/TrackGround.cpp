#include "race/view/TrackGround.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/MeshBuilder.h"

using namespace orvik;

namespace {
constexpr float kMargin = 400.0f;
constexpr float kSampleStep = 6.0f;
// Out to here from the centre line the land keeps under the road: the road, its kerbs and
// walls, and a little more so the land does not climb the walls.
constexpr float kRoadside = 34.0f;
constexpr float kUnderRoad = 0.35f;
// Over this much more the land eases from the road's height back to the height of the start.
constexpr float kSlopeOut = 110.0f;
// Road samples further than this shape the land only through the settling.
constexpr float kReach = 150.0f;
constexpr int kMostCells = 240;

float Smoothstep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

std::vector<TrackGround::Sample> TrackGround::RoadSamples(const RoadPath& path,
                                                          const std::vector<RoadCrossings::Span>& bridges) const {
  std::vector<Sample> samples;
  for (float len = 0.0f; len < path.pathLen; len += kSampleStep) {
    if (RoadCrossings::IsOnBridge(bridges, len)) continue;
    const glm::vec3 p = path.GetPointByLen(len, 0.0f);
    samples.push_back({p.x, p.y, p.z});
  }
  return samples;
}

TrackGround::TrackGround(const RoadPath& path, const std::vector<RoadCrossings::Span>& bridges, float farDrop) {
  glm::vec3 low(0.0f), high(0.0f);
  if (!path.smoothPointList.empty()) low = high = path.smoothPointList.front();
  for (const glm::vec3& point : path.smoothPointList) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  base = path.smoothPointList.empty() ? 0.0f : path.smoothPointList.front().y;
  const float far = base - farDrop;
  origin = {low.x - kMargin, low.z - kMargin};
  const glm::vec2 span(high.x - low.x + 2 * kMargin, high.z - low.z + 2 * kMargin);
  cell = std::max(10.0f, std::max(span.x, span.y) / kMostCells);
  columns = static_cast<int>(std::ceil(span.x / cell));
  rows = static_cast<int>(std::ceil(span.y / cell));
  const std::size_t vertices = static_cast<std::size_t>(columns + 1) * (rows + 1);
  heights.assign(vertices, far);

  // Each road sample spreads its height over the vertices around it; the nearest one also
  // says how close the road passes, which decides how much the land settles back.
  std::vector<float> weight(vertices, 0.0f), weighted(vertices, 0.0f);
  std::vector<float> nearest(vertices, kReach * kReach), nearestHeight(vertices, base);
  const int reachCells = static_cast<int>(std::ceil(kReach / cell));
  for (const Sample& s : RoadSamples(path, bridges)) {
    const int ci = static_cast<int>(std::round((s.x - origin.x) / cell));
    const int cj = static_cast<int>(std::round((s.z - origin.y) / cell));
    for (int j = std::max(0, cj - reachCells); j <= std::min(rows, cj + reachCells); ++j)
      for (int i = std::max(0, ci - reachCells); i <= std::min(columns, ci + reachCells); ++i) {
        const float dx = origin.x + i * cell - s.x, dz = origin.y + j * cell - s.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 >= kReach * kReach) continue;
        const std::size_t k = static_cast<std::size_t>(j) * (columns + 1) + i;
        const float w = 1.0f / ((d2 + 25.0f) * (d2 + 25.0f));
        weight[k] += w;
        weighted[k] += w * s.y;
        if (d2 < nearest[k]) {
          nearest[k] = d2;
          nearestHeight[k] = s.y;
        }
      }
  }
  for (std::size_t k = 0; k < vertices; ++k) {
    if (weight[k] <= 0.0f) continue;
    const float distance = std::sqrt(nearest[k]);
    float h = glm::mix(weighted[k] / weight[k], far, Smoothstep(kRoadside, kRoadside + kSlopeOut, distance));
    if (distance < kRoadside) h = std::min(h, nearestHeight[k] - kUnderRoad);
    heights[k] = h;
  }
}

float TrackGround::HeightAt(float x, float z) const {
  const float fx = std::clamp((x - origin.x) / cell, 0.0f, static_cast<float>(columns));
  const float fz = std::clamp((z - origin.y) / cell, 0.0f, static_cast<float>(rows));
  const int i = std::min(static_cast<int>(fx), columns - 1), j = std::min(static_cast<int>(fz), rows - 1);
  const float u = fx - i, v = fz - j;
  // The mesh splits each cell along the same diagonal, so this is the height it draws.
  if (u + v <= 1.0f)
    return Vertex(i, j) + u * (Vertex(i + 1, j) - Vertex(i, j)) + v * (Vertex(i, j + 1) - Vertex(i, j));
  return Vertex(i + 1, j + 1) + (1.0f - u) * (Vertex(i, j + 1) - Vertex(i + 1, j + 1)) +
         (1.0f - v) * (Vertex(i + 1, j) - Vertex(i + 1, j + 1));
}

MeshData TrackGround::BuildMesh(Color color) const {
  // One vertex per grid point, shared by the cells round it and shaded smooth: the land is the
  // largest mesh of a race, and hills read better without facets.
  MeshData mesh;
  const std::size_t vertices = heights.size();
  mesh.positions.reserve(vertices);
  mesh.normals.reserve(vertices);
  mesh.colors.assign(vertices, color);
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      mesh.positions.push_back({origin.x + i * cell, Vertex(i, j), origin.y + j * cell});
      const float slopeX = (Vertex(std::min(i + 1, columns), j) - Vertex(std::max(i - 1, 0), j)) / (2 * cell);
      const float slopeZ = (Vertex(i, std::min(j + 1, rows)) - Vertex(i, std::max(j - 1, 0))) / (2 * cell);
      mesh.normals.push_back(glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ)));
    }
  mesh.indices.reserve(static_cast<std::size_t>(columns) * rows * 6);
  const auto at = [this](int i, int j) { return static_cast<std::uint32_t>(j * (columns + 1) + i); };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      // Split along the same diagonal as HeightAt, facing up.
      mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j),
                                               at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
    }
  return mesh;
}

MeshData TrackGround::BuildSheet(Color color, float height) const {
  // A grid rather than one quad: fog is worked out at the corners, and a sheet whose corners
  // all lie in the far fog would look fogged right beside the road.
  constexpr int kCells = 32;
  const glm::vec2 size(columns * cell / kCells, rows * cell / kCells);
  MeshBuilder builder;
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const float x0 = origin.x + i * size.x, x1 = x0 + size.x, z0 = origin.y + j * size.y, z1 = z0 + size.y;
      builder.AddQuad({x0, height, z0}, {x0, height, z1}, {x1, height, z1}, {x1, height, z0}, color);
    }
  return std::move(builder.mesh);
}
