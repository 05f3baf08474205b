#pragma once
#include <string_view>

#include "platform/Node.h"
#include "platform/World.h"

// Karts, drivers and robot forms made in code. Each character type has its own colours and
// silhouette; the wheels are child nodes named "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"
// so that the wheel component can spin and steer them, and the driver sits on "Driver".
class KartModel {
 public:
  // The kart with its driver for a character type (1 … 5; others get a neutral look).
  static orvik::Node& BuildKart(orvik::World& world, int characterType, std::string_view name);
  // The robot form of a character type.
  static orvik::Node& BuildMecha(orvik::World& world, int characterType, std::string_view name);
  // The plain traffic car.
  static orvik::Node& BuildTrafficCar(orvik::World& world, int variant, std::string_view name);

  static constexpr const char* kWheelNames[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
};
