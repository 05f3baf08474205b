/*
 * Links the player's buttons to the car and watches its lap count. The button methods keep isLeft
 * and isRight, ApplySteering copies them to the CarMove, and the animator plays the matching lean.
 * FixedUpdate ends timed taps and reports new laps. Init must come first: until it finds the
 * CarMove, steps and steering have no effect on the car.
 */
#include "race/drivers/PlayerCarControl.h"

#include "platform/Node.h"
#include "props/drops/DropItemManage.h"
#include "props/effects/PropControl.h"
#include "race/car/AnimatorManager.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/rules/CarManager.h"
#include "race/session/RaceStepOrder.h"
#include "race/track/RoadPath.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {
// The lean animation plays only where the car can still move that way.
constexpr float kEdgeMargin = 0.5f;
}

void PlayerCarControl::Awake() { RegisterInstance(this); }
void PlayerCarControl::OnDestroy() { UnregisterInstance(this); }
int PlayerCarControl::FixedPhase() const { return RaceStepOrder::Drivers; }

void PlayerCarControl::Init() {
  carMove = GetComponent<CarMove>();
  propCon = GetComponent<PropControl>();
  carParticleCon = GetComponent<CarParticleControl>();
  if (propCon) propCon->Init();
  if (carParticleCon) carParticleCon->Init();
  if (carMove) carMove->StartRun();
  preCircleCount = 1;
}

void PlayerCarControl::FixedUpdate() {
  if (!carMove) return;
  // Comes before the lap test, which returns on most steps and would leave a tap held.
  ReleaseTap();
  const int lap = carMove->circleCount;
  if (lap <= preCircleCount) return;
  // Stored before the mode checks, so a lap is handled once even where nothing is shown for it.
  preCircleCount = lap;
  const CarManager* manager = CarManager::Instance();
  if (!manager || manager->gameLevelModel == GameLevelModel::WuJing) return;
  DropItemManage* drops = DropItemManage::Instance();
  if (manager->gameLevelModel == GameLevelModel::Weedout) {
    if (drops) drops->ShowCircleCount(lap);
    return;
  }
  if (lap <= manager->circleCount && drops) drops->ShowCircleCount(lap);
  if (lap == manager->circleCount - 1) AudioManger::Instance().PlaySound(SoundName::LastLap);
}

float PlayerCarControl::GetPathPercent() const {
  const CarManager* manager = CarManager::Instance();
  if (!carMove || !manager || manager->gameLevelModel == GameLevelModel::Weedout) return -1.0f;
  if (manager->gameLevelModel == GameLevelModel::WuJing) {
    const float lap = carMove->roadPath ? carMove->roadPath->pathLen : 0.0f;
    // With a pathLen of 1000, lap 3 starts at 2000; if totalPathLen is 3000 and moveLen 2250, the
    // share is 250 / 1000 = 0.25.
    const float lapStart = static_cast<float>(carMove->circleCount - 1) * lap;
    const float lapLength = manager->totalPathLen - lapStart;
    return lapLength > 0.0f ? (carMove->moveLen - lapStart) / lapLength : 0.0f;
  }
  return manager->totalPathLen > 0.0f ? carMove->moveLen / manager->totalPathLen : 0.0f;
}

void PlayerCarControl::TapSteer(bool left, float seconds) {
  left ? LeftDown() : RightDown();
  tapLeft = left;
  tapStepsLeft = GetWorld().time.StepsIn(seconds);
}

void PlayerCarControl::ReleaseTap() {
  // Zero means no tap is pending. A count of 3 runs 2, 1, 0 and lets go on the third step.
  if (tapStepsLeft <= 0 || --tapStepsLeft > 0) return;
  // Only the press the tap made: the player or the bot may have steered since.
  if (tapLeft && isLeft) LeftUp();
  if (!tapLeft && isRight) RightUp();
}

void PlayerCarControl::ApplySteering() {
  if (!carMove) return;
  carMove->isTurnLeft = isLeft;
  carMove->isTurnRight = !isLeft && isRight;
}

void PlayerCarControl::LeftDown() {
  isLeft = true;
  // The newest press takes over, and releasing it does not bring the older one back: left, then
  // right, then right released leaves the car going straight.
  isRight = false;
  ApplySteering();
  // Only the lean depends on the edge; the steering flag is already set. With a maxXOffset of 15
  // the lean plays below 14.5.
  if (carMove && carMove->animManager && carMove->xOffset < carMove->maxXOffset - kEdgeMargin)
    carMove->animManager->LeftMove();
}

void PlayerCarControl::LeftUp() {
  isLeft = false;
  ApplySteering();
  if (carMove && carMove->animManager) carMove->animManager->LeftMoveBack();
}

void PlayerCarControl::RightDown() {
  isRight = true;
  isLeft = false;
  ApplySteering();
  if (carMove && carMove->animManager && carMove->xOffset > carMove->minXOffset + kEdgeMargin)
    carMove->animManager->RightMove();
}

void PlayerCarControl::RightUp() {
  // isLeft is left alone, so a late release of the right button does not stop a left turn begun
  // since.
  isRight = false;
  ApplySteering();
  if (carMove && carMove->animManager) carMove->animManager->RightMoveBack();
}
