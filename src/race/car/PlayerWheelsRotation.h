#pragma once
#include "platform/Component.h"
#include "platform/NodeHandle.h"

class CarMove;

// One wheel of a car model: it spins with the car's speed and turns with the steering lean.
class PlayerWheelsRotation : public orvik::Component {
 public:
  CarMove* runCar = nullptr;
  float rotateYPercent = 1.0f;
  float rotateDeltaY = 10.0f;
  float rotateDeltaX = 100.0f;
  orvik::NodeHandle mTran;
  float rotateX = 0.0f;
  float rotateY = 0.0f;
  float clamSpeed = 0.0f;

  // The car is looked up whenever the wheel comes into use, as pooled models change cars.
  void OnEnable() override;
  int FixedPhase() const override;
  void FixedUpdate() override;
};
