#pragma once
#include <vector>

#include "platform/Component.h"

class PropControl;

namespace orvik {
class MeshRenderer;
}

// A kart that was just hit blinks, body, driver and wheels together, while its invincibility
// lasts, so every driver can see it cannot be hit again yet.
class KartBlink : public orvik::Component {
 public:
  static constexpr float kBlinksPerSecond = 6.0f;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Show(bool shown);
  std::vector<orvik::MeshRenderer*> renderers;
  PropControl* props = nullptr;
  float age = 0.0f;
  bool hidden = false;
};
