/*
 * Samples the centre line at even steps, looks for a far, lower sample near each one, and joins
 * neighbouring hits into spans in order of length, which the lookup then tests a length against.
 */
#include "race/track/RoadCrossings.h"

#include <algorithm>
#include <cmath>

std::vector<RoadCrossings::Span> RoadCrossings::BridgeSpans(const RoadPath& path) {
  std::vector<Span> spans;
  if (!path.IsValid()) return spans;
  const int count = std::max(1, static_cast<int>(path.pathLen / kSampleStep));
  const float step = path.pathLen / count;
  std::vector<glm::vec3> centre(count);
  for (int i = 0; i < count; ++i) centre[i] = path.GetPointByLen(i * step, 0.0f);
  for (int i = 0; i < count; ++i) {
    bool over = false;
    for (int j = 0; j < count && !over; ++j) {
      // The gap is taken the shorter way round the lap: on a track 1000 long, samples at 20 and
      // 980 are 40 apart, so they count as one stretch.
      const float along = std::fabs(static_cast<float>(i - j)) * step;
      if (std::min(along, path.pathLen - along) < kFarAlong) continue;
      const float dx = centre[j].x - centre[i].x, dz = centre[j].z - centre[i].z;
      over = centre[j].y < centre[i].y - kHeightGap && dx * dx + dz * dz < kBridgeReach * kBridgeReach;
    }
    if (!over) continue;
    const float from = i * step, to = (i + 1) * step;
    if (!spans.empty() && spans.back().to >= from - 0.5f * step)
      spans.back().to = to;
    else
      spans.push_back({from, to});
  }
  return spans;
}

bool RoadCrossings::IsOnBridge(const std::vector<Span>& spans, float len) {
  for (const Span& span : spans)
    if (len >= span.from && len < span.to) return true;
  return false;
}
