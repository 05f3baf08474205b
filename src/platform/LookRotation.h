#pragma once
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The heading whose nose (+Z) points along `direction` with the world's up kept up; no turn
// at all for a direction of no length.
inline glm::quat LookRotation(const glm::vec3& direction) {
  const float length = glm::length(direction);
  if (length <= 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::quatLookAtLH(direction / length, glm::vec3(0.0f, 1.0f, 0.0f));
}
