#pragma once
#include <string_view>

#include "platform/Render.h"
#include "race/track/RoadPath.h"

// The visible track, made from the path itself so the road is always where the cars drive:
// asphalt wide enough for the lanes at offsets -18 … 18, kerbs, low walls, lane marks and the
// chequered start line at length 0. Where the road crosses over itself it stands on a bridge.
struct RoadSurface {
  orvik::Color asphalt, stripe, kerbA, kerbB, wall, wallTop;
  // The look of a road model name ("Asphalt", "Ice" …); an unknown name gets the first look.
  static const RoadSurface& Named(std::string_view name);
};

struct TrackMesh {
  static constexpr float kLaneLimit = 18.0f;
  static constexpr float kRoadHalfWidth = 21.0f;
  static constexpr float kKerbWidth = 2.0f;
  static constexpr float kWallHeight = 1.2f;
  static constexpr float kWallThickness = 0.8f;
  // How far the road's edges and a bridge's deck reach below the road surface.
  static constexpr float kDeckDepth = 1.5f;

  static orvik::MeshData BuildRoad(const RoadPath& path, const RoadSurface& surface);
};
