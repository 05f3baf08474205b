#include "race/view/TrackMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/MeshBuilder.h"
#include "race/track/RoadCrossings.h"

using namespace orvik;

namespace {
constexpr float kSliceLength = 3.0f;
constexpr float kRoadLift = 0.02f;  // above the ground plate, so the two never fight for depth
const Color kLaneMark{0.92f, 0.92f, 0.88f, 1.0f};
const Color kWhite{0.95f, 0.95f, 0.95f, 1.0f};

struct NamedSurface {
  std::string_view name;
  RoadSurface surface;
};
const NamedSurface kSurfaces[] = {
    {"Asphalt", {{0.33f, 0.34f, 0.37f, 1}, {0.37f, 0.38f, 0.41f, 1}, {0.86f, 0.16f, 0.14f, 1}, kWhite,
                 {0.2f, 0.45f, 0.85f, 1}, {0.95f, 0.85f, 0.2f, 1}}},
    {"Boardwalk", {{0.55f, 0.4f, 0.26f, 1}, {0.6f, 0.45f, 0.3f, 1}, {0.15f, 0.35f, 0.75f, 1}, kWhite,
                   {0.85f, 0.85f, 0.8f, 1}, {0.9f, 0.3f, 0.25f, 1}}},
    {"Dirt", {{0.6f, 0.42f, 0.28f, 1}, {0.64f, 0.46f, 0.31f, 1}, {0.95f, 0.6f, 0.1f, 1}, kWhite,
              {0.5f, 0.3f, 0.2f, 1}, {0.95f, 0.8f, 0.3f, 1}}},
    {"Ice", {{0.7f, 0.82f, 0.92f, 1}, {0.75f, 0.86f, 0.95f, 1}, {0.2f, 0.45f, 0.9f, 1}, kWhite,
             {0.55f, 0.75f, 0.95f, 1}, {0.95f, 0.95f, 1.0f, 1}}},
    {"Cobble", {{0.45f, 0.42f, 0.42f, 1}, {0.5f, 0.47f, 0.46f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.15f, 0.15f, 0.15f, 1},
                {0.7f, 0.35f, 0.3f, 1}, {0.85f, 0.85f, 0.85f, 1}}},
    {"Basalt", {{0.2f, 0.19f, 0.2f, 1}, {0.24f, 0.22f, 0.23f, 1}, {0.95f, 0.35f, 0.05f, 1}, {0.1f, 0.1f, 0.1f, 1},
                {0.35f, 0.2f, 0.18f, 1}, {1.0f, 0.5f, 0.1f, 1}}},
    {"Sandstone", {{0.4f, 0.39f, 0.4f, 1}, {0.44f, 0.43f, 0.44f, 1}, {0.1f, 0.45f, 0.75f, 1}, kWhite,
                   {0.85f, 0.78f, 0.62f, 1}, {0.95f, 0.95f, 0.92f, 1}}},
    {"Sand", {{0.72f, 0.6f, 0.42f, 1}, {0.76f, 0.64f, 0.46f, 1}, {0.85f, 0.3f, 0.15f, 1}, kWhite,
              {0.75f, 0.55f, 0.35f, 1}, {0.95f, 0.85f, 0.6f, 1}}},
    {"Gravel", {{0.5f, 0.46f, 0.42f, 1}, {0.54f, 0.5f, 0.46f, 1}, {0.85f, 0.5f, 0.1f, 1}, kWhite,
                {0.45f, 0.35f, 0.25f, 1}, {0.9f, 0.75f, 0.35f, 1}}},
    {"Neon", {{0.16f, 0.16f, 0.2f, 1}, {0.19f, 0.19f, 0.24f, 1}, {0.95f, 0.25f, 0.75f, 1}, {0.25f, 0.9f, 0.95f, 1},
              {0.3f, 0.3f, 0.4f, 1}, {0.3f, 0.95f, 1.0f, 1}}},
};

glm::vec3 Lifted(glm::vec3 point, float lift) { return point + glm::vec3(0.0f, lift, 0.0f); }

// A strip between two offsets from length a to length b, facing up.
void Strip(MeshBuilder& builder, const RoadPath& path, float a, float b, float left, float right,
           float lift, Color color) {
  const glm::vec3 al = Lifted(path.GetPointByLen(a, left), lift);
  const glm::vec3 ar = Lifted(path.GetPointByLen(a, right), lift);
  const glm::vec3 bl = Lifted(path.GetPointByLen(b, left), lift);
  const glm::vec3 br = Lifted(path.GetPointByLen(b, right), lift);
  builder.AddQuad(al, bl, br, ar, color);
}

// A vertical face along the track at one offset, from `bottom` to `top` above the road, laid
// from length a to length b.
void Wall(MeshBuilder& builder, const RoadPath& path, float a, float b, float offset, float bottom, float top,
          Color color) {
  const glm::vec3 a0 = Lifted(path.GetPointByLen(a, offset), bottom), b0 = Lifted(path.GetPointByLen(b, offset), bottom);
  const glm::vec3 up(0.0f, top - bottom, 0.0f);
  builder.AddQuad(a0, a0 + up, b0 + up, b0, color);
}

// Under a bridge: the deck's underside and pillars at both edges, standing down to the road
// below wherever they keep clear of it.
void AddBridge(MeshBuilder& builder, const RoadPath& path, const RoadCrossings::Span& span, const RoadSurface& surface) {
  constexpr float kSlice = 3.0f, kPillarEvery = 18.0f, kPillarClear = 32.0f;
  const float edge = TrackMesh::kRoadHalfWidth + TrackMesh::kKerbWidth + TrackMesh::kWallThickness;
  const float slices = std::max(1.0f, std::ceil((span.to - span.from) / kSlice));
  const float step = (span.to - span.from) / slices;
  for (float a = span.from; a < span.to - 0.5f * step; a += step)
    Strip(builder, path, a, a + step, -edge, edge, -TrackMesh::kDeckDepth, surface.wall);
  for (float len = span.from + 0.5f * kPillarEvery; len < span.to; len += kPillarEvery)
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 top = path.GetPointByLen(len, side * (edge - 1.5f));
      float clear = 1e9f, below = top.y;
      for (float other = 0.0f; other < path.pathLen; other += 4.0f) {
        const glm::vec3 p = path.GetPointByLen(other, 0.0f);
        if (p.y > top.y - RoadCrossings::kHeightGap) continue;
        const float d = std::hypot(p.x - top.x, p.z - top.z);
        clear = std::min(clear, d);
        if (d < RoadCrossings::kBridgeReach + 40.0f) below = std::min(below, p.y);
      }
      if (clear < kPillarClear || below >= top.y) continue;
      const float height = top.y - TrackMesh::kDeckDepth - below + 2.0f;
      builder.AddBox({top.x, below - 2.0f + 0.5f * height, top.z}, {2.2f, height, 2.2f}, surface.wall);
    }
}
}  // namespace

const RoadSurface& RoadSurface::Named(std::string_view name) {
  for (const NamedSurface& entry : kSurfaces)
    if (entry.name == name) return entry.surface;
  return kSurfaces[0].surface;
}

MeshData TrackMesh::BuildRoad(const RoadPath& path, const RoadSurface& surface) {
  MeshBuilder builder;
  if (!path.IsValid()) return std::move(builder.mesh);
  const int slices = std::max(8, static_cast<int>(std::ceil(path.pathLen / kSliceLength)));
  const float step = path.pathLen / slices;
  const float kerbOut = kRoadHalfWidth + kKerbWidth;
  for (int i = 0; i < slices; ++i) {
    const float a = i * step, b = (i + 1) * step;
    Strip(builder, path, a, b, kRoadHalfWidth, -kRoadHalfWidth, kRoadLift,
          (i / 2) % 2 ? surface.stripe : surface.asphalt);
    const Color kerb = (i / 2) % 2 ? surface.kerbA : surface.kerbB;
    Strip(builder, path, a, b, kerbOut, kRoadHalfWidth, kRoadLift * 2, kerb);
    Strip(builder, path, a, b, -kRoadHalfWidth, -kerbOut, kRoadLift * 2, kerb);
    // Lane marks between the three lanes, dashed.
    if (i % 4 < 2)
      for (float lane : {-6.0f, 6.0f}) Strip(builder, path, a, b, lane + 0.3f, lane - 0.3f, kRoadLift * 2, kLaneMark);
    // Walls: an inner face, an outer face and a top, on both sides.
    for (float side : {1.0f, -1.0f}) {
      const float inner = side * kerbOut, outer = side * (kerbOut + kWallThickness);
      // A wall face looks right of travel when laid from a to b; the inner faces look at the road.
      Wall(builder, path, side > 0 ? a : b, side > 0 ? b : a, inner, 0.0f, kWallHeight, surface.wall);
      // The outer face reaches below the road: into the land beside it, or down to a bridge's
      // underside, so no gap shows under the road's edge.
      Wall(builder, path, side > 0 ? b : a, side > 0 ? a : b, outer, -kDeckDepth, kWallHeight, surface.wall);
      Strip(builder, path, a, b, std::max(inner, outer), std::min(inner, outer), kWallHeight, surface.wallTop);
    }
  }
  for (const RoadCrossings::Span& span : RoadCrossings::BridgeSpans(path)) AddBridge(builder, path, span, surface);
  // The chequered start and finish line across the road at length 0.
  constexpr int kSquares = 14;
  constexpr float kRows = 2;
  const float square = 2.0f * kRoadHalfWidth / kSquares;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kSquares; ++column) {
      const float left = kRoadHalfWidth - column * square;
      const Color color = (row + column) % 2 ? Color{0.05f, 0.05f, 0.05f, 1.0f}   : kWhite;
      Strip(builder, path, row * square, (row + 1) * square, left, left - square, kRoadLift * 3, color);
    }
  return std::move(builder.mesh);
}
