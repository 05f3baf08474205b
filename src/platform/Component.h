#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/NodeHandle.h"

namespace orvik {

class Node;
class World;
class Routine;

// Behaviour attached to a node. The world calls the hooks in a fixed order: Awake when the
// component is added (or its node first becomes active), OnEnable whenever it becomes active,
// Start once before its first step, then FixedUpdate each fixed step (ordered by FixedPhase,
// then by the order components were added), Update and LateUpdate each frame; OnDisable when
// it stops being active and OnDestroy last.
class Component {
 public:
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Node& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Lower phases step first within a fixed step.
  virtual int FixedPhase() const { return 0; }

  Node& GetNode() const { return *node; }
  NodeHandle Handle() const;
  World& GetWorld() const;
  bool IsEnabled() const { return enabled; }
  // Enabled on an active node.
  bool IsActiveAndEnabled() const { return live; }
  void SetEnabled(bool on);

  template <typename T>
  T* GetComponent() const;

  // Routines started by a component belong to its node: they end when the node is destroyed.
  void StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(std::string_view name);
  bool IsRoutineRunning(std::string_view name) const;

 private:
  friend class Node;
  friend class World;
  Node* node = nullptr;
  std::uint64_t order = 0;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool live = false;  // between OnEnable and OnDisable
  bool destroyed = false;
};

}  // namespace orvik
