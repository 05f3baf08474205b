/*
 * Sets a node on the road path at a given length and lane, facing a point one unit further on:
 * PlaceAt turns it at once, Follow by a share of the way.
 */
#include "props/projectiles/TrackRunner.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/LookRotation.h"
#include "race/track/RoadPath.h"

void TrackRunner::PlaceAt(orvik::Node& node, const RoadPath& path, float len, float offset) {
  const glm::vec3 at = path.GetPointByLen(len, offset);
  node.SetWorldPosition(at);
  node.SetWorldRotation(LookRotation(path.GetPointByLen(len + 1.0f, offset) - at));
}

void TrackRunner::Follow(orvik::Node& node, const RoadPath& path, float len, float offset, float turnFactor) {
  const glm::vec3 at = path.GetPointByLen(len, offset);
  node.SetWorldPosition(at);
  const glm::quat along = LookRotation(path.GetPointByLen(len + 1.0f, offset) - at);
  // The clamp keeps the turn from passing the new heading: 0 holds the old one, 1 takes the new
  // one whole.
  node.SetWorldRotation(glm::slerp(node.WorldRotation(), along, std::clamp(turnFactor, 0.0f, 1.0f)));
}
