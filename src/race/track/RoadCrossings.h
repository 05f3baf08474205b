#pragma once
#include <vector>

#include "race/track/RoadPath.h"

// Where a track passes over another part of itself. Those stretches stand on a bridge, and
// whatever is drawn of the track (the road, the land under it, the preview) has to know which
// part of the road lies on top there.
struct RoadCrossings {
  // A stretch of the path, from one length to another, that runs above a far part of the road.
  struct Span {
    float from = 0.0f;
    float to = 0.0f;
  };

  // Within this distance, seen from above, of the centre line of a lower part, the road is on
  // its bridge: far enough out that the lower road and its walls pass clear underneath.
  static constexpr float kBridgeReach = 60.0f;
  // A part counts as lower when it lies at least this far below.
  static constexpr float kHeightGap = 8.0f;
  // Parts nearer than this along the path are the same stretch of road, not a crossing.
  static constexpr float kFarAlong = 160.0f;
  static constexpr float kSampleStep = 4.0f;

  // The stretches on a bridge, in order of length; none for a track that never crosses itself.
  static std::vector<Span> BridgeSpans(const RoadPath& path);
  static bool IsOnBridge(const std::vector<Span>& spans, float len);
};
