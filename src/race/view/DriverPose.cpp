/*
 * Turns the animator's current state into a lean, a pitch and a bob each frame and writes them to
 * the driver's own node. The animator is sought once, from the parent down; without one the driver
 * keeps the pose it was built with.
 */
#include "race/view/DriverPose.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/Animator.h"
#include "platform/Node.h"
#include "platform/World.h"

using namespace orvik;

void DriverPose::Start() {
  if (Node* parent = GetNode().Parent()) animator = parent->GetComponentInChildren<Animator>(true);
}

void DriverPose::Update() {
  if (!animator) return;
  const std::string& state = animator->CurrentState();
  const float t = animator->StateTime();
  float targetLean = 0.0f, bob = 0.0f, pitch = 0.0f;
  if (state == "LeftMove") targetLean = 18.0f;
  else if (state == "RightMove") targetLean = -18.0f;
  else if (state == "SpeedUp") pitch = 12.0f;
  else if (state == "Win") bob = std::fabs(std::sin(t * 8.0f)) * 0.5f;
  else if (state == "Fail") pitch = -20.0f;
  else if (state == "Crash") targetLean = std::sin(t * 40.0f) * 15.0f;
  const float dt = GetWorld().time.deltaTime;
  // Each frame closes a share of the gap, a fifth at 60 frames a second; the cap of 1 stops a long
  // frame from overshooting. Pitch and bob are not eased.
  lean += (targetLean - lean) * std::min(1.0f, dt * 12.0f);
  Node& node = GetNode();
  node.localRotation = glm::angleAxis(glm::radians(lean), glm::vec3(0, 0, 1)) *
                       glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
  // 0.8 is the seat height KartModel gives the driver, so the two must change together.
  node.localPosition.y = 0.8f + bob;
}
