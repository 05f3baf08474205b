#pragma once
#include "platform/Component.h"

class CarMove;

// Marks a car as traffic for the projectiles and the contact rules.
class NormalCarControl : public orvik::Component {
 public:
  CarMove* carMove = nullptr;

  void OnEnable() override;
};
