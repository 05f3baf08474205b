#pragma once
#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "shared/PropType.h"

class CarMove;
class CarParticleControl;
class ItemBase;

namespace orvik {
class Node;
class Pool;
}  // namespace orvik

// The prop state of one racing car: which timed prop states run on it (the car's top speed
// and invincibility read them), its two models (normal and robot form) and the prop it holds.
// The speed-up, which the revive hands out, is the one prop state run here so far.
class PropControl : public orvik::Component {
 public:
  bool isPlayer = false;
  CarMove* carMove = nullptr;
  CarParticleControl* carParticleControl = nullptr;
  orvik::Pool* itemPool = nullptr;
  // The pick-up touched last.
  ItemBase* item = nullptr;
  bool isSpeedUp = false;
  float speedUpTime = 0.0f;
  bool isSpeedAdd = false;
  bool isShield = false;
  bool isMushroom = false;
  orvik::NodeHandle carTrans;
  orvik::NodeHandle shapeShiftTrans;
  bool isShapeShift = false;
  int curHavePropId = 0;

  void Init();
  // A pick-up's trigger met: the item decides what the car gets.
  void OnTriggerEnter(orvik::Node& other) override;
  void UsePropByType(PropType propType);
  // Speed-up for `lastTime` seconds of race time; a second use while it runs only refreshes
  // the time left.
  void StartSpeedUp(float lastTime);

 private:
  orvik::Routine IEStartSpeedUp();
};
