#pragma once
#include "platform/Component.h"
#include "platform/Singleton.h"

class CarMove;
class CarParticleControl;
class PropControl;

// The player's driver. It starts the player's car, turns completed laps into the lap display
// and the last-lap sound, and holds the steering buttons: LeftDown/LeftUp and
// RightDown/RightUp are what the on-screen buttons, the keyboard and the autoplay bot press.
class PlayerCarControl : public orvik::Component, public orvik::SceneInstance<PlayerCarControl> {
 public:
  static PlayerCarControl* Instance() { return SceneInstance<PlayerCarControl>::Instance(); }

  CarMove* carMove = nullptr;
  PropControl* propCon = nullptr;
  CarParticleControl* carParticleCon = nullptr;
  int preCircleCount = 1;
  // The steering buttons held.
  bool isLeft = false;
  bool isRight = false;

  void Awake() override;
  void OnDestroy() override;
  int FixedPhase() const override;
  void FixedUpdate() override;

  void Init();
  // Share of the race (of the lap, in an endless race) covered; −1 where there is no bar.
  float GetPathPercent() const;

  void LeftDown();
  void LeftUp();
  void RightDown();
  void RightUp();
  // Presses a steering button and lets it go after `seconds` of racing, counted in fixed
  // steps, as the tutorial's steering lesson does.
  void TapSteer(bool left, float seconds);

 private:
  // The held buttons become the car's steering flags; left wins when both are held.
  void ApplySteering();
  void ReleaseTap();

  long long tapStepsLeft = 0;
  bool tapLeft = false;
};
