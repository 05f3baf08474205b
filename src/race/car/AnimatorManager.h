#pragma once
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"

// The driver character's animation: each operation fires the named triggers of the character's
// animator. Sits on the character model, whose animator is on it or below it.
class AnimatorManager : public orvik::Component, public orvik::AnimatorStateListener {
 public:
  orvik::Animator* anim = nullptr;
  // The state the animator is in, as its callbacks report it.
  std::string animState;
  int showCount = 0;
  int attackState = 0;

  // The state machine every driver character is built with.
  static orvik::AnimatorController DriverController();

  void OnDestroy() override;
  void Init();
  void Setting();
  void LeftMove();
  void LeftMoveBack();
  void RightMove();
  void RightMoveBack();
  void SpeedUp();
  void SpeedUpBack();
  void Win();
  void Fail();
  void Show();
  void Show1();
  void Show2();
  void PettyAction();
  void Crash();
  void Attack();
  void SetSpeed(float speed);

  void OnStateEnter(orvik::Animator& animator, const std::string& state) override;

 private:
  void Fire(const char* trigger);
  void Reset(const char* trigger);
};
