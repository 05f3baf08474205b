#pragma once
#include "platform/Component.h"

// Turns what the player's car and its props ask of the camera into the camera's moves: a shake
// when the car is thrown or a blast goes off beside it, the speed lines while the car drifts
// hard or runs boosted, a looser follow with the radial blur while a speed-up or extra speed
// runs, the wider framing of a grown kart or a robot, and the lightning flash. The cues are
// written in the fixed step, so they are read there too, just before the camera follows; the
// camera only looks, so nothing here changes a race.
class CarCameraFeedback : public orvik::Component {
 public:
  int FixedPhase() const override;
  void FixedUpdate() override;

 private:
  // What the camera shows now, as it was last told.
  bool speedLines = false;
  int shakeCount = 0;
  bool speedUp = false;
  bool changeBig = false;
  bool lightingFlash = false;
};
