#pragma once
#include <string_view>

#include "platform/Render.h"
#include "race/track/RoadPath.h"
#include "race/view/TrackGround.h"

// The land around a track, made from its scenery name: the scenery's style (ground, sky, the
// props that stand around), props scattered off the road with a stream seeded by the name so
// a track always looks the same and standing on the land, and far hills on the horizon.
// Everything is one mesh.
struct SceneryStyle {
  orvik::Color ground, sky, fog;
  orvik::Color props[3];
  enum class Prop { Tree, Pine, Cactus, Rock, Building, Palm, Lamp } main, second;
  orvik::Sun sun;
  // Land by the sea: it falls away from the track into water.
  bool sea = false;
  static constexpr float kSeaDrop = 14.0f;
  static constexpr float kSeaLevel = 5.0f;  // below the start line
};

struct SceneryMesh {
  // The style of a scenery name; an unknown name gets the meadow.
  static const SceneryStyle& StyleFor(std::string_view sceneryName);
  static orvik::MeshData Build(const RoadPath& path, std::string_view sceneryName, const TrackGround& ground);
  // No prop stands closer to the centre line than this, anywhere along the track.
  static constexpr float kClearance = 34.0f;
};
