#pragma once
#include "platform/Component.h"

namespace orvik {
class Node;
}

// What props throw over the player's view: the ink blots of the cuttlefish and the white
// flash of lightning, shown while the player's car carries them.
class PropOverlays : public orvik::Component {
 public:
  static constexpr int kInkBlots = 7;

  // Builds the overlays under the display's root, beneath its buttons.
  static PropOverlays& Build(orvik::Node& root);
  void Update() override;

  orvik::Node* inkSprite = nullptr;
  orvik::Node* flash = nullptr;
};
