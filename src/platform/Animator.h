#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace orvik {

class Animator;

// The shape of an animation state machine: named states (a pose clip each), transitions fired
// by named triggers, and the state it starts in. Game code builds one per kind of character.
struct AnimatorController {
  struct State {
    std::string name;
    float length = 1.0f;  // seconds of the clip at speed 1
    bool loop = true;
    // Where a clip that does not loop goes when it has played; empty: it holds its last pose.
    std::string next;
  };
  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::string trigger;
  };
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<std::string> triggers;
  std::string entry;
};

// Told when the animator enters or leaves a state.
class AnimatorStateListener {
 public:
  virtual ~AnimatorStateListener() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const std::string& /*state*/) {}
};

// Plays one controller on its node: the current state and how far through its clip it is,
// which the character's pose builder reads each frame. A set trigger stays set until a
// transition takes it or it is reset, so a trigger the current state cannot use waits for a
// state that can. Presentation only: it advances on frame time, never in the fixed step.
class Animator : public Component {
 public:
  float speed = 1.0f;

  // Copies the controller and starts in its entry state (the entry state is entered silently).
  void SetController(AnimatorController controller);
  const AnimatorController& Controller() const { return controller; }

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  const std::string& CurrentState() const;
  // Seconds into the current clip, and the share of the clip played (0 … 1, looping clips wrap).
  float StateTime() const { return stateTime; }
  float NormalizedTime() const;

  void AddListener(AnimatorStateListener* listener);
  void RemoveListener(AnimatorStateListener* listener);

  // Advances by `seconds` × speed and takes at most one transition.
  void Advance(float seconds);
  void Update() override;

 private:
  int StateIndex(std::string_view name) const;
  int TriggerIndex(std::string_view name) const;
  void Enter(int state);

  // The controller's names, looked up once when it is set: every frame checks the
  // transitions of every animator.
  static constexpr int kAnyState = -1;
  static constexpr int kNoState = -2;  // a name no state has: the transition is never taken
  struct ResolvedTransition {
    int from, to, trigger;
  };
  std::vector<ResolvedTransition> transitions;
  std::vector<int> nextStates;  // per state: where a clip that does not loop goes, or -1

  AnimatorController controller;
  std::vector<bool> triggerSet;
  std::vector<AnimatorStateListener*> listeners;
  int current = -1;
  float stateTime = 0.0f;
};

}  // namespace orvik
