#pragma once
#include <limits>

#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace orvik {

// A ballistic body for the few things that fly (a smashed traffic car). It only moves its node:
// gravity and velocity changes, no collision response. A kinematic body is moved by its owner
// and keeps no velocity.
class Rigidbody : public Component {
 public:
  enum class ForceMode { Force, Impulse, VelocityChange };
  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

  bool isKinematic = true;
  bool useGravity = false;
  float mass = 1.0f;
  glm::vec3 velocity{0.0f};

  // Bodies move after every behaviour of the step and before the contact pass.
  int FixedPhase() const override { return std::numeric_limits<int>::max() - 1; }
  void FixedUpdate() override;

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // A push away from `position`, fading linearly to nothing at `radius` (0: no fading). The
  // centre is taken `upwardsModifier` lower for the direction, which throws things upwards.
  void AddExplosionForce(float force, const glm::vec3& position, float radius,
                         float upwardsModifier, ForceMode mode = ForceMode::Force);
};

}  // namespace orvik
