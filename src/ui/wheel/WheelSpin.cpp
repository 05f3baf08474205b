#include "ui/wheel/WheelSpin.h"

#include <algorithm>
#include <cmath>

#include "data/daily/LuckyWheel.h"

namespace {

float Wrap(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

void WheelSpin::Start(int award) {
  awardId = award;
  phase = Phase::SpeedingUp;
  fRotateSpeed = fMinRotateSpeed;
  spinTime = 0.0f;
  phaseTime = 0.0f;
  previousAngle = angle;
}

float WheelSpin::Target() const { return Wrap(static_cast<float>(awardId) * LuckyWheel::perAwardAngle); }

float WheelSpin::Remaining() const { return Wrap(Target() - angle); }

void WheelSpin::Turn(float degrees) { angle = Wrap(angle + degrees); }

void WheelSpin::Step() {
  previousAngle = angle;
  if (!IsRolling()) return;
  spinTime += kStep;
  phaseTime += kStep;
  switch (phase) {
    case Phase::SpeedingUp: {
      // Quadratic ease-in from the slowest to the fastest speed.
      const float t = std::min(spinTime / fSpeedUpTime, 1.0f);
      fRotateSpeed = fMinRotateSpeed + (fMaxRotateSpeed - fMinRotateSpeed) * t * t;
      const float before = Remaining();
      const float moved = fRotateSpeed * kStep;
      Turn(moved);
      // Slowing starts as the wheel comes within 5 degrees of the prize; a fast step that
      // jumps over that window still counts as having come round.
      if (spinTime >= fWaitTime && (before - moved <= 5.0f || before >= 355.0f)) {
        phase = Phase::Slowing;
        phaseTime = 0.0f;
        slowFromSpeed = fRotateSpeed;
      }
      break;
    }
    case Phase::Slowing: {
      const float t = std::min(phaseTime / SlowDownTime, 1.0f);
      fRotateSpeed = slowFromSpeed + (fMinRotateSpeed - slowFromSpeed) * t;
      Turn(fRotateSpeed * kStep);
      if (fRotateSpeed < 12.0f && Remaining() <= 3.0f) {
        phase = Phase::Stopping;
        phaseTime = 0.0f;
      }
      break;
    }
    case Phase::Stopping: {
      // The last few degrees at the speed the wheel has, ending exactly on the sector.
      const float moved = std::max(fRotateSpeed, fMinRotateSpeed) * kStep;
      if (Remaining() <= moved || Remaining() > 180.0f) {
        angle = Target();
        phase = Phase::Settling;
        phaseTime = 0.0f;
      } else {
        Turn(moved);
      }
      break;
    }
    case Phase::Settling:
      if (phaseTime >= fSettleTime) phase = Phase::Done;
      break;
    case Phase::Idle:
    case Phase::Done: break;
  }
}
