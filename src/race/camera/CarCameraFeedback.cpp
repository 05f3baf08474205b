#include "race/camera/CarCameraFeedback.h"

#include "props/effects/PropControl.h"
#include "race/camera/CarCameraFollow.h"
#include "race/car/CarMove.h"
#include "race/session/RaceStepOrder.h"

namespace {
// Tells the camera when a cue differs from what it shows.
template <typename Value, typename Show>
void Follow(Value& shown, Value now, Show show) {
  if (now == shown) return;
  shown = now;
  show(now);
}
}  // namespace

int CarCameraFeedback::FixedPhase() const { return RaceStepOrder::Wheels + 4; }

void CarCameraFeedback::FixedUpdate() {
  CarCameraFollow* camera = CarCameraFollow::Instance();
  if (!camera) return;
  if (const CarMove* car = camera->carMove) {
    const CarCameraCue& cue = car->cameraCue;
    Follow(speedLines, cue.speedLines, [camera](bool on) { camera->SetSpeedUpEffect(on); });
    Follow(shakeCount, cue.shakeCount, [camera, &cue](int) { camera->ActiveShake(cue.shakeTime, cue.shakeStrength); });
  }
  if (const PropControl* props = camera->propCon) {
    // Both speed states loosen the follow alike; the revive's free speed-up is one of them.
    Follow(speedUp, props->isSpeedUp || props->isSpeedAdd, [camera](bool on) {
      camera->SetSpeedUp(on);
      if (CameraEffect* blur = CameraEffect::Instance()) on ? blur->StartEffect() : blur->StopEffect();
    });
    const PropCameraCue& cue = props->cameraCue;
    Follow(changeBig, cue.changeBig, [camera](bool on) { camera->SetChangeBig(on); });
    Follow(lightingFlash, cue.lightingFlash, [camera](bool on) { camera->SetLightingEffect(on); });
  }
}
