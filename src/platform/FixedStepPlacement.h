#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace orvik {

// Where something stood, as a fixed step left it.
struct Placement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool operator==(const Placement&) const = default;
};

// The placement of something the fixed step moves, at the start and at the end of the last
// step. A frame draws it blended by the loop's fixedStepFraction, so it moves every frame at
// any refresh rate instead of standing still between steps; the rules never see the blend.
// A view that draws simulation state straight from its fields (no node of its own) records
// that state here once per step and draws Blend(world.time.fixedStepFraction).
class FixedStepPlacement {
 public:
  // Both ends at once: a fresh start or a jump that must not be drawn as a slide.
  void Reset(const Placement& placement) { previous = current = placement; }
  void BeginStep(const Placement& placement) { previous = placement; }
  void EndStep(const Placement& placement) { current = placement; }

  Placement Blend(float fraction) const {
    return {glm::mix(previous.position, current.position, fraction),
            glm::slerp(previous.rotation, current.rotation, fraction)};
  }
  const Placement& Previous() const { return previous; }
  const Placement& Current() const { return current; }

 private:
  Placement previous;
  Placement current;
};

}  // namespace orvik
