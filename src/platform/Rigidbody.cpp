/*
 * Moves a node by its velocity once per fixed step, with forces changing only that velocity. A
 * kinematic body ignores forces and has its velocity cleared each step.
 */
#include "platform/Rigidbody.h"

#include <glm/geometric.hpp>

#include "platform/Node.h"
#include "platform/World.h"

namespace orvik {

void Rigidbody::FixedUpdate() {
  if (isKinematic) {
    velocity = glm::vec3(0.0f);
    return;
  }
  const float dt = GetWorld().time.fixedDeltaTime;
  // Gravity is added before the move, so it already affects this step's position.
  if (useGravity) velocity += kGravity * dt;
  Node& node = GetNode();
  node.SetWorldPosition(node.WorldPosition() + velocity * dt);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  // Without a positive mass, Force and Impulse add nothing, while VelocityChange still works.
  const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      velocity += force * inverseMass * GetWorld().time.fixedDeltaTime;
      break;
    case ForceMode::Impulse:
      velocity += force * inverseMass;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  const glm::vec3 body = GetNode().WorldPosition();
  const float distance = glm::length(body - position);
  if (radius > 0.0f && distance > radius) return;
  // Fades linearly to the edge: distance 4 in radius 10 leaves 0.6 of the force.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the origin tilts the push upwards without altering the falloff.
  const glm::vec3 away = body - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(away);
  const glm::vec3 direction = length > 0.0f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * force * falloff, mode);
}

}  // namespace orvik
