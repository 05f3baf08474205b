#pragma once
#include <string_view>
#include <utility>

#include "platform/Component.h"
#include "platform/Routine.h"

// Starts a component's routine afresh: one of that name that is still running is stopped
// first, so a state started again runs once, from its beginning.
inline void RestartRoutine(orvik::Component& owner, std::string_view name, orvik::Routine routine) {
  owner.StopRoutine(name);
  owner.StartRoutine(name, std::move(routine));
}
