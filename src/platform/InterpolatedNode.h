#pragma once
#include "platform/Component.h"
#include "platform/FixedStepPlacement.h"
#include "platform/MeshRenderer.h"

namespace orvik {

// Put on a node that the fixed step moves (a car, the chase camera, a projectile): its
// placement is recorded around every fixed step, and while a frame is drawn the node stands
// at the blend of the last two steps. Drawing is the only thing that sees the blend: the
// placement is put back the moment the frame's draw list is built. A node moved outside the
// fixed step (placed by a frame update, a tween) is drawn where it was put. A node that comes
// alive inside a step (a pooled shell launched, a traffic car laid) starts its history where
// that step leaves it: its first frame shows it there, not on its way from where it waited.
class InterpolatedNode : public Component, public LiveList<InterpolatedNode> {
 public:
  void OnEnable() override;
  void OnDisable() override { Leave(); }

  // The game loop, around each fixed step of the world.
  static void BeginStep(World& world);
  static void EndStep(World& world);

  // Where the node is drawn this frame, blended by `fraction` (the loop's fixedStepFraction).
  Placement DrawnPlacement(float fraction) const;
  const FixedStepPlacement& Steps() const { return steps; }

 private:
  friend class InterpolatedDrawing;
  Placement Local() const;
  void SetLocal(const Placement& placement);

  FixedStepPlacement steps;
  bool joinedInStep = false;
};

// While it lives, every interpolated node of the world stands at its drawn placement; the
// destructor puts each back. The scene's draw list is built inside one.
class InterpolatedDrawing {
 public:
  explicit InterpolatedDrawing(World& world);
  ~InterpolatedDrawing();
  InterpolatedDrawing(const InterpolatedDrawing&) = delete;
  InterpolatedDrawing& operator=(const InterpolatedDrawing&) = delete;

 private:
  World& world;
};

}  // namespace orvik
