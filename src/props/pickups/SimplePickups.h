#pragma once
#include "props/pickups/PropsBase.h"

// A prop lying on the road: the car that takes it holds the prop whose PropType value is the
// item's id.
class CommonProp : public PropsBase {
 public:
  void GetItem(PropControl* propCon) override;
};

// A speed pad: a second of extra speed for every car that crosses it. It is never used up.
class SpeedUpProp : public PropsBase {
 public:
  static constexpr float kBoostTime = 1.0f;

  void Init() override;
  void GetItem(PropControl* propCon) override;
};
