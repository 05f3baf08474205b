#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "race/track/RoadPath.h"

// A top view of one track as an RGB picture: grass, the road band with its walls, the lanes a
// car may use (offsets -18 and 18) as white edge lines, the centre line, the control points,
// the start line and arrows in the direction of travel. Brighter road is higher ground, and a
// bridge is drawn over the road it crosses.
struct TrackPicture {
  // Something laid on the road, drawn as a dot of its colour at a length and offset.
  struct Mark {
    float len = 0.0f;
    float offset = 0.0f;
    float radius = 1.0f;
    std::uint8_t r = 0, g = 0, b = 0;
  };

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  static TrackPicture Draw(const RoadPath& path, int size, const std::vector<Mark>& marks = {});
  bool WritePng(const std::string& fileName) const;
};
