#pragma once
#include <vector>

#include "platform/Render.h"
#include "race/track/RoadCrossings.h"
#include "race/track/RoadPath.h"

// The land a track lies in: a height field that rises into a hill under a climb, sinks into a
// valley along a dip and settles back to the height of the start line far from the road. Right
// beside the road it stays a little under the road, so the road is never buried and never
// floats. The road's bridges shape nothing: the land under a bridge follows the road below it.
// Land by the sea settles lower than the start line instead, so that the sea can lap at the
// foot of the slopes round the track.
class TrackGround {
 public:
  TrackGround(const RoadPath& path, const std::vector<RoadCrossings::Span>& bridges, float farDrop = 0.0f);

  // The land's height at a point, as the ground mesh draws it.
  float HeightAt(float x, float z) const;
  orvik::MeshData BuildMesh(orvik::Color color) const;
  // A flat sheet over the same land at one height (the sea).
  orvik::MeshData BuildSheet(orvik::Color color, float height) const;
  // The height of the start line, which the land settles back to away from the road.
  float BaseHeight() const { return base; }

 private:
  struct Sample {
    float x, y, z;
  };
  std::vector<Sample> RoadSamples(const RoadPath& path, const std::vector<RoadCrossings::Span>& bridges) const;
  float Vertex(int i, int j) const { return heights[static_cast<std::size_t>(j) * (columns + 1) + i]; }

  float base = 0.0f;
  glm::vec2 origin{0.0f};
  float cell = 10.0f;
  int columns = 1;
  int rows = 1;
  std::vector<float> heights;
};
