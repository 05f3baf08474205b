/*
 * Steps a state machine through its clips by frame time. SetController turns state and trigger
 * names into indices, which Advance then compares instead of strings. A fired transition or a
 * finished clip leads to Enter, which restarts the clock and tells the listeners.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"
#include "platform/World.h"

namespace orvik {

void Animator::SetController(AnimatorController value) {
  controller = std::move(value);
  triggerSet.assign(controller.triggers.size(), false);
  current = StateIndex(controller.entry);
  // An entry name that matches no state falls back to the first one; current stays -1 only when
  // there are no states.
  if (current < 0 && !controller.states.empty()) current = 0;
  stateTime = 0.0f;
  transitions.clear();
  for (const AnimatorController::Transition& transition : controller.transitions) {
    const int named = StateIndex(transition.from);
    // StateIndex gives -1 for an unknown name, the same value as kAnyState. Without the switch to
    // kNoState, a misspelt source state would let the transition fire from everywhere.
    const int from = transition.from.empty() ? kAnyState : named < 0 ? kNoState : named;
    transitions.push_back({from, StateIndex(transition.to), TriggerIndex(transition.trigger)});
  }
  nextStates.clear();
  for (const AnimatorController::State& state : controller.states)
    nextStates.push_back(state.next.empty() ? -1 : StateIndex(state.next));
}

int Animator::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < controller.states.size(); ++i)
    if (controller.states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::TriggerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < controller.triggers.size(); ++i)
    if (controller.triggers[i] == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetTrigger(std::string_view trigger) {
  const int index = TriggerIndex(trigger);
  if (index < 0) {
    Log::Warning("Animator on ", GetNode().Name(), ": no trigger \"", trigger, "\"");
    return;
  }
  triggerSet[index] = true;
}

void Animator::ResetTrigger(std::string_view trigger) {
  const int index = TriggerIndex(trigger);
  if (index >= 0) triggerSet[index] = false;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  const int index = TriggerIndex(trigger);
  return index >= 0 && triggerSet[index];
}

const std::string& Animator::CurrentState() const {
  static const std::string kNone;
  return current >= 0 ? controller.states[current].name : kNone;
}

// For a 2 s clip at 5 s the share is 2.5: a looping clip gives 0.5, any other holds at 1. A clip
// without length counts as played and avoids the division.
float Animator::NormalizedTime() const {
  if (current < 0) return 0.0f;
  const AnimatorController::State& state = controller.states[current];
  if (state.length <= 0.0f) return 1.0f;
  const float share = stateTime / state.length;
  return state.loop ? share - std::floor(share) : std::min(share, 1.0f);
}

void Animator::AddListener(AnimatorStateListener* listener) {
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

void Animator::RemoveListener(AnimatorStateListener* listener) { std::erase(listeners, listener); }

// The new state is in place before anyone is told, so CurrentState already names it during
// OnStateExit; the state left is passed as the argument.
void Animator::Enter(int state) {
  const int left = current;
  current = state;
  stateTime = 0.0f;
  if (left >= 0)
    for (AnimatorStateListener* listener : listeners)
      listener->OnStateExit(*this, controller.states[left].name);
  for (AnimatorStateListener* listener : listeners)
    listener->OnStateEnter(*this, controller.states[state].name);
}

void Animator::Advance(float seconds) {
  if (current < 0) return;
  stateTime += seconds * speed;
  // The first match in the controller's order wins, and triggers for the others stay set for a
  // later call.
  for (const ResolvedTransition& transition : transitions) {
    if (transition.from != kAnyState && transition.from != current) continue;
    if (transition.trigger < 0 || transition.to < 0 || !triggerSet[transition.trigger]) continue;
    // Cleared before Enter, so a listener that sets the same trigger again keeps it for the next
    // call.
    triggerSet[transition.trigger] = false;
    Enter(transition.to);
    return;
  }
  const AnimatorController::State& state = controller.states[current];
  // Reached only when no trigger fired. Time past the clip's end is dropped: a 1 s clip left at
  // 1.1 s starts the next at 0.
  if (!state.loop && nextStates[current] >= 0 && stateTime >= state.length) Enter(nextStates[current]);
}

void Animator::Update() { Advance(GetWorld().time.deltaTime); }

}  // namespace orvik
