#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace orvik {

// The area of a node that the pointer can hit. A zero size takes the rectangle of the
// node's widget. A disabled collider is not hit, so its buttons cannot be pressed.
class UIBoxCollider : public Component {
 public:
  glm::vec2 size{0.0f};
  glm::vec2 center{0.0f};  // offset from the node's origin when `size` is set
};

}  // namespace orvik
