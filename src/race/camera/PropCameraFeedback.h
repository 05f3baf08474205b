#pragma once
#include "platform/Component.h"
#include "props/effects/PropControl.h"

// Turns the player's prop cues into the chase camera's moves: a looser follow and the radial
// blur while a speed state runs, the wider framing of a grown kart or a robot. It only looks.
class PropCameraFeedback : public orvik::Component {
 public:
  void LateUpdate() override;

 private:
  PropCameraCue shown;
};
