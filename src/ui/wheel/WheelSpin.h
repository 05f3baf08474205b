#pragma once

// One spin of the lucky wheel, stepped in fixed steps so that a spin turns the same way at any
// frame rate: it speeds up, keeps turning for a while, slows down once it comes round to the
// prize and comes to rest exactly on the prize's sector.
class WheelSpin {
 public:
  enum class Phase { Idle, SpeedingUp, Slowing, Stopping, Settling, Done };

  static constexpr float kStep = 0.02f;
  float fMinRotateSpeed = 9.0f;
  float fMaxRotateSpeed = 765.0f;
  float fSpeedUpTime = 3.0f;
  // Minimum seconds of spinning before slowing down may start.
  float fWaitTime = 3.0f;
  float SlowDownTime = 1.81f;
  // Pause on the prize before it is handed out.
  float fSettleTime = 0.5f;

  // Starts turning from the wheel's current angle towards sector `awardId`.
  void Start(int awardId);
  // One fixed step.
  void Step();

  Phase GetPhase() const { return phase; }
  bool IsRolling() const { return phase != Phase::Idle && phase != Phase::Done; }
  bool IsSlowingDown() const { return phase == Phase::Slowing || phase == Phase::Stopping; }
  // The wheel's rotation, degrees in [0, 360).
  float Angle() const { return angle; }
  float PreviousAngle() const { return previousAngle; }
  float Speed() const { return fRotateSpeed; }
  int AwardId() const { return awardId; }
  // Marks a finished spin handled, so the next one can start.
  void Reset() { phase = Phase::Idle; }

 private:
  float Target() const;
  // Degrees still to turn forward to the target.
  float Remaining() const;
  void Turn(float degrees);

  Phase phase = Phase::Idle;
  float angle = 0.0f;
  float previousAngle = 0.0f;
  float fRotateSpeed = 0.0f;
  float spinTime = 0.0f;
  float phaseTime = 0.0f;
  float slowFromSpeed = 0.0f;
  int awardId = 0;
};
