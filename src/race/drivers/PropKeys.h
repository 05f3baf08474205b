#pragma once
#include "platform/Component.h"

// The desktop's extra race keys on top of the in-race key table: Space fires the held prop and
// 1, 2, 3 press the speed-up, fly-bomb and shield skills; on a gamepad the left and top face
// buttons and the two shoulders do the same. They press exactly what the display's buttons do.
class PropKeys : public orvik::Component {
 public:
  void Update() override;
};
