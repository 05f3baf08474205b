#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace orvik {

// Clips everything its node and the node's descendants draw to a rectangle around the node
// (placed by pivot as a widget's). Nested clips intersect; rotation is ignored.
class UIClip : public Component {
 public:
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  glm::vec2 LocalMin() const { return -pivot * size; }
  glm::vec2 LocalMax() const { return (glm::vec2(1.0f) - pivot) * size; }
};

}  // namespace orvik
