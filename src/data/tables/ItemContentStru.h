#pragma once
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/NodeHandle.h"
#include "shared/EditItemType.h"

// One item of an item group: what to take from the pool and where it lies within its group.
// `pos.x` is the lateral offset on the road, `pos.z` the distance from the group's start; the
// last four fields are filled when the group is laid on the track.
struct ItemContentStru {
  int id = 0;
  std::string editName;
  std::string prefabName;
  EditItemType itemType = EditItemType::PickupProp;
  glm::vec3 pos{0.0f};
  glm::quat rotate{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::string otherInfo;
  float pathZ = 0.0f;
  orvik::NodeHandle parent;
  orvik::NodeHandle selfTrans;
  bool isCar = false;
};
