#pragma once
#include "platform/Animator.h"
#include "platform/Component.h"

// The robot form's animation: each operation fires the named triggers of the robot's animator.
class MechaAnimatorManager : public orvik::Component {
 public:
  orvik::Animator* anim = nullptr;

  // The state machine every robot model is built with.
  static orvik::AnimatorController MechaController();

  void Init();
  void Idle();
  void Show();
  void Open();
  void LeftMove();
  void LeftMoveBack();
  void RightMove();
  void RightMoveBack();
  void Attack();
  void BeAttack();
  void Fail();

 private:
  void Fire(const char* trigger);
};
