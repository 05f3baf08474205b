#pragma once
#include "platform/Component.h"

namespace orvik {
class Node;
}

// The cuttlefish's ink over the player's view: dark blots, shown while the player's car is
// inked.
class InkOverlay : public orvik::Component {
 public:
  static constexpr int kInkBlots = 7;

  // Builds the blots under the display's root, beneath its buttons.
  static InkOverlay& Build(orvik::Node& root);
  void Update() override;

  orvik::Node* inkSprite = nullptr;
};
