/*
 * Folds each car's driving values and world pose, step after step, into one running hash. Order
 * counts: the same cars visited in another sequence give another result.
 */
#include "scenes/RaceFingerprint.h"

#include <bit>
#include <cstdio>

#include "platform/Node.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"

void RaceFingerprint::Add(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // Shifting takes the low byte first whatever the machine's memory order: 1.0f, bits 0x3f800000,
  // feeds 00, 00, 80, 3f.
  for (int shift = 0; shift < 32; shift += 8) {
    hash ^= (bits >> shift) & 0xffu;
    hash *= 1099511628211ull;
  }
}

void RaceFingerprint::AddStep(const CarManager& cars) {
  for (const CarMove* car : cars.carMoveList) {
    if (!car) continue;
    Add(car->moveLen);
    Add(car->xOffset);
    Add(car->speed);
    const glm::vec3 position = car->GetNode().WorldPosition();
    const glm::quat rotation = car->GetNode().WorldRotation();
    for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
      Add(value);
  }
}

std::string RaceFingerprint::Text() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
