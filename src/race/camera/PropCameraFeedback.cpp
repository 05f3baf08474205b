#include "race/camera/PropCameraFeedback.h"

#include "race/camera/CarCameraFollow.h"

void PropCameraFeedback::LateUpdate() {
  const PropControl* player = PropControl::PlayerProps();
  CarCameraFollow* camera = CarCameraFollow::Instance();
  if (!player || !camera) return;
  const PropCameraCue& cue = player->cameraCue;
  if (cue.speedUp != shown.speedUp) {
    camera->SetSpeedUp(cue.speedUp);
    if (CameraEffect* blur = CameraEffect::Instance()) cue.speedUp ? blur->StartEffect() : blur->StopEffect();
  }
  if (cue.changeBig != shown.changeBig) camera->SetChangeBig(cue.changeBig);
  if (cue.lightingFlash != shown.lightingFlash) camera->SetLightingEffect(cue.lightingFlash);
  shown = cue;
}
