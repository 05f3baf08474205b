#pragma once
#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace orvik {
class BoxCollider;
class Node;
}  // namespace orvik

// The player car's magnet: a wide volume in front of the car, switched on while the magnet
// state runs, that sets every pick-up it meets flying to the car.
class MagnetCheck : public orvik::Component {
 public:
  enum class MagnetType { Normal = 0, Big = 1 };
  static constexpr const char* kNodeName = "MagnetCheck";
  static constexpr glm::vec3 kNormalSize{20.0f, 5.0f, 20.0f};
  static constexpr glm::vec3 kBigSize{30.0f, 5.0f, 30.0f};

  orvik::BoxCollider* mCollider = nullptr;
  MagnetType magnetType = MagnetType::Normal;

  void OnTriggerEnter(orvik::Node& other) override;
  void SetMagnetType(MagnetType type);

  // The magnet's node under a car: off until the magnet state switches it on.
  static orvik::Node& AddTo(orvik::Node& car);

 private:
  orvik::BoxCollider& Collider();
};
