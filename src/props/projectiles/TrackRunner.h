#pragma once
#include "platform/Node.h"

class RoadPath;

// Moves a node along the track at a length and lateral offset, its nose turning smoothly
// towards the direction of the track there; missiles and shells share it.
namespace TrackRunner {
void PlaceAt(orvik::Node& node, const RoadPath& path, float len, float offset);
void Follow(orvik::Node& node, const RoadPath& path, float len, float offset, float turnFactor);
}  // namespace TrackRunner
