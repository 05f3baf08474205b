#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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
// The per-step and per-frame hooks a component class overrides: the world calls only those.
using ComponentHooks = std::uint8_t;
inline constexpr ComponentHooks kFixedUpdateHook = 1;
inline constexpr ComponentHooks kUpdateHook = 2;
inline constexpr ComponentHooks kLateUpdateHook = 4;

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
  friend class StepSchedule;
  Node* node = nullptr;
  std::uint64_t order = 0;
  int phase = 0;  // FixedPhase, which never changes, kept for sorting
  ComponentHooks hooks = 0;
  std::uint8_t lanes = 0;  // the StepSchedule lists that hold it
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool live = false;  // between OnEnable and OnDisable
  bool destroyed = false;
};

// Read from the class itself: a hook declared in T or any class between it and Component has a
// member-pointer type of that class; one left alone still has Component's.
template <typename T>
constexpr ComponentHooks HooksOverriddenBy() {
  using Hook = void (Component::*)();
  ComponentHooks hooks = 0;
  if (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kFixedUpdateHook;
  if (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= kUpdateHook;
  if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kLateUpdateHook;
  return hooks;
}

}  // namespace orvik
