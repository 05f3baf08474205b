#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace orvik {

// A component that reacts to the pointer on its node's collider. Positions are interface
// units. A press that turns into a drag of a scroll area is cancelled: the target then gets
// OnPointerRelease(false) and no click.
class UIPointerTarget : public Component {
 public:
  virtual void OnPointerPress(glm::vec2 /*position*/) {}
  // `inside`: the pointer is still over the collider and the press was not cancelled.
  virtual void OnPointerRelease(bool /*inside*/) {}
  virtual void OnPointerClick() {}
  // Called while the press lasts, when the pointer moved. True when the target takes drags
  // itself (a slider); false lets an enclosing scroll area take them.
  virtual bool OnPointerDrag(glm::vec2 /*position*/, glm::vec2 /*delta*/) { return false; }
};

}  // namespace orvik
