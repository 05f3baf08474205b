#include "platform/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/World.h"

namespace orvik {
namespace {
// Frame deltas arrive as floats: 35 frames of 0.02 s add up to a hair under 0.7 s, and a wait
// of a whole number of frames must not slip by one frame for that.
constexpr double kWaitTolerance = 1e-5;
// 0.02 s is not exact in binary: 6 s must come out as 300 steps, not 301.
constexpr double kStepRoundOff = 1e-4;

// Freed routine frames, by size rounded up to kFrameGrain bytes, each list threaded through
// the free frames themselves. Larger frames than the last class go to the heap and back.
constexpr std::size_t kFrameGrain = Routine::kFrameGrain;
constexpr std::size_t kFrameClasses = Routine::kFrameClasses;
struct FreeFrame {
  FreeFrame* next;
};
FreeFrame* freeFrames[kFrameClasses] = {};
std::size_t freeCount[kFrameClasses] = {};
// The size of the frame allocated last: the promise built in it right after takes it over.
thread_local std::size_t lastFrameSize = 0;

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

// Room for the longest routine names without growing.
constexpr std::size_t kNameCapacity = 40;
}  // namespace

enum class RoutineWait { Frame, Scaled, Real, FixedSteps };

// One started routine: its root frame, the innermost frame that is waiting and what for.
struct RoutineState {
  NodeHandle owner;
  const Component* component = nullptr;
  std::string name;
  Routine::Handle root;
  std::coroutine_handle<> current;
  RoutineWait wait = RoutineWait::Frame;
  double seconds = 0.0;
  double elapsed = 0.0;
  std::uint64_t waitFrame = 0;  // the frame in which the current wait began
  std::uint64_t* frame = nullptr;
  long long stepsLeft = 0;
  // The fixed step in progress when the wait began does not count towards it.
  bool skipCurrentStep = false;
  const bool* stepInProgress = nullptr;
  float fixedDeltaTime = Time::kFixedDeltaTime;
  bool done = false;
  bool failed = false;
  bool resuming = false;

  void BeginWait(RoutineWait kind, float duration) {
    wait = kind;
    seconds = duration;
    elapsed = 0.0;
    waitFrame = *frame;
  }

  void BeginFixedWait(float duration) {
    wait = RoutineWait::FixedSteps;
    // Never shorter than asked: 3.01 s is 151 steps.
    const double steps = std::ceil(static_cast<double>(duration) / fixedDeltaTime - kStepRoundOff);
    stepsLeft = std::max(1LL, static_cast<long long>(steps));
    skipCurrentStep = *stepInProgress;
  }
};

Routine::Routine(Routine&& other) noexcept : handle(other.Release()) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

Routine::Handle Routine::Release() {
  Handle owned = handle;
  handle = {};
  return owned;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& nested = handle.promise();
  nested.state = parent.promise().state;
  nested.parent = parent;
  return handle;
}

std::coroutine_handle<> Routine::promise_type::Finish::await_suspend(Handle) noexcept {
  // A nested routine hands control back to the one awaiting it; a failed one does not, so
  // the whole routine ends instead of going on as if the nested part had succeeded.
  if (promise.parent && !promise.state->failed) return promise.parent;
  promise.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  state->failed = true;
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error("Routine ", state->name, " failed: ", error.what());
  } catch (...) {
    Log::Error("Routine ", state->name, " failed with an unknown error");
  }
}

Routine::promise_type::promise_type() : frameSize(lastFrameSize) {}

std::size_t Routine::FrameSize() const { return handle ? handle.promise().frameSize : 0; }

void* Routine::promise_type::operator new(std::size_t size) {
  lastFrameSize = size;
  const std::size_t kind = FrameClass(size);
  if (kind >= kFrameClasses) return ::operator new(size);
  if (FreeFrame* frame = freeFrames[kind]) {
    freeFrames[kind] = frame->next;
    --freeCount[kind];
    return frame;
  }
  return ::operator new(kind * kFrameGrain);
}

void Routine::promise_type::KeepFree(std::size_t size, std::size_t count) {
  const std::size_t kind = FrameClass(size);
  if (kind >= kFrameClasses) return;
  while (freeCount[kind] < count) {
    auto* frame = static_cast<FreeFrame*>(::operator new(kind * kFrameGrain));
    frame->next = freeFrames[kind];
    freeFrames[kind] = frame;
    ++freeCount[kind];
  }
}

void RoutineNeeds::Add(const Routine& probe, std::size_t count) {
  const std::size_t kind = FrameClass(probe.FrameSize());
  if (kind > 0 && kind < Routine::kFrameClasses) frames[kind] += count;
  total += count;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t kind = FrameClass(size);
  if (kind >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  auto* freed = static_cast<FreeFrame*>(frame);
  freed->next = freeFrames[kind];
  freeFrames[kind] = freed;
  ++freeCount[kind];
}

void Routine::promise_type::Wait::await_suspend(Handle self) noexcept { state->current = self; }

Routine::promise_type::Wait Routine::promise_type::await_transform(WaitForSeconds wait) {
  state->BeginWait(RoutineWait::Scaled, wait.seconds);
  return Wait{state};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
  state->BeginWait(RoutineWait::Real, wait.seconds);
  return Wait{state};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(NextFrame) {
  state->BeginWait(RoutineWait::Frame, 0.0f);
  return Wait{state};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(WaitForFixedSeconds wait) {
  state->BeginFixedWait(wait.seconds);
  return Wait{state};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(NextFixedStep) {
  state->BeginFixedWait(0.0f);
  return Wait{state};
}

Routines::Routines(World& owner) : world(owner) {}

Routines::~Routines() {
  ++busy;
  for (std::size_t i = 0; i < running.size(); ++i)
    if (!running[i]->done) End(*running[i]);
}

void Routines::Reserve(const RoutineNeeds& needs) {
  for (std::size_t kind = 1; kind < Routine::kFrameClasses; ++kind)
    if (const std::size_t count = needs.FramesOfClass(kind))
      Routine::promise_type::KeepFree(kind * Routine::kFrameGrain, count);
  const std::size_t states = running.size() + needs.Total();
  running.reserve(states);
  spare.reserve(states);
  while (spare.size() < needs.Total()) {
    auto state = std::make_unique<RoutineState>();
    state->name.reserve(kNameCapacity);
    spare.push_back(std::move(state));
  }
}

std::unique_ptr<RoutineState> Routines::TakeState() {
  if (spare.empty()) {
    auto state = std::make_unique<RoutineState>();
    state->name.reserve(kNameCapacity);
    return state;
  }
  std::unique_ptr<RoutineState> state = std::move(spare.back());
  spare.pop_back();
  std::string name = std::move(state->name);
  *state = RoutineState{};
  state->name = std::move(name);
  return state;
}

void Routines::Start(NodeHandle owner, std::string_view name, Routine routine) {
  std::unique_ptr<RoutineState> state = TakeState();
  state->owner = owner;
  state->name = name;
  Launch(std::move(state), std::move(routine));
}

void Routines::StartFor(const Component& owner, std::string_view name, Routine routine) {
  if (!owner.GetNode().ActiveInHierarchy()) {
    Log::Warning("Routine ", name, " not started: node ", owner.GetNode().Name(), " is inactive");
    return;
  }
  std::unique_ptr<RoutineState> state = TakeState();
  state->owner = owner.Handle();
  state->component = &owner;
  state->name = name;
  Launch(std::move(state), std::move(routine));
}

void Routines::Launch(std::unique_ptr<RoutineState> state, Routine routine) {
  if (!routine) {
    Log::Warning("Routine ", state->name, " not started: it has no body");
    spare.push_back(std::move(state));
    return;
  }
  if (state->owner && !world.IsAlive(state->owner)) {
    Log::Warning("Routine ", state->name, " not started: its owner no longer exists");
    spare.push_back(std::move(state));
    return;
  }
  state->frame = &frame;
  state->stepInProgress = &stepInProgress;
  state->fixedDeltaTime = world.time.fixedDeltaTime;
  state->root = routine.Release();
  state->root.promise().state = state.get();
  state->current = state->root;
  RoutineState& started = *state;
  running.push_back(std::move(state));
  ++busy;
  Resume(started);
  --busy;
  Collect();
}

void Routines::Resume(RoutineState& state) {
  state.resuming = true;
  state.current.resume();
  state.resuming = false;
  if (state.done) End(state);
}

void Routines::End(RoutineState& state) {
  state.done = true;
  // A routine that stops itself keeps running to its next wait; its frame goes then.
  if (state.resuming || !state.root) return;
  const Routine::Handle root = state.root;
  state.root = {};
  state.current = {};
  ++busy;
  root.destroy();
  --busy;
}

void Routines::Collect() {
  if (busy > 0) return;
  for (auto& state : running)
    if (state->done && !state->root) spare.push_back(std::move(state));
  std::erase_if(running, [](const auto& state) { return !state; });
}

bool Routines::OwnerGone(const RoutineState& state) const {
  if (!state.owner) return false;
  const Node* node = world.Get(state.owner);
  if (!node) return true;
  if (!state.component) return false;
  // Only the address is compared: a removed component may already be freed.
  const auto& attached = node->Components();
  const bool present = std::any_of(attached.begin(), attached.end(),
                                   [&](const auto& held) { return held.get() == state.component; });
  return !present || !node->ActiveInHierarchy();
}

template <typename Match>
void Routines::StopMatching(Match match) {
  ++busy;
  for (std::size_t i = 0; i < running.size(); ++i) {
    RoutineState& state = *running[i];
    if (!state.done && match(state)) End(state);
  }
  --busy;
  Collect();
}

void Routines::Stop(NodeHandle owner, std::string_view name) {
  StopMatching([&](const RoutineState& state) { return state.owner == owner && state.name == name; });
}

void Routines::StopFor(const Component& owner, std::string_view name) {
  StopMatching([&](const RoutineState& state) { return state.component == &owner && state.name == name; });
}

void Routines::StopAll(NodeHandle owner) {
  StopMatching([&](const RoutineState& state) { return state.owner == owner; });
}

bool Routines::IsRunning(NodeHandle owner, std::string_view name) const {
  return std::any_of(running.begin(), running.end(), [&](const auto& state) {
    return !state->done && state->owner == owner && state->name == name;
  });
}

bool Routines::IsRunningFor(const Component& owner, std::string_view name) const {
  return std::any_of(running.begin(), running.end(), [&](const auto& state) {
    return !state->done && state->component == &owner && state->name == name;
  });
}

std::size_t Routines::Count() const {
  return static_cast<std::size_t>(
      std::count_if(running.begin(), running.end(), [](const auto& state) { return !state->done; }));
}

void Routines::Tick(float scaledDelta, float realDelta) {
  ++busy;
  // Routines started by a routine during this pass have already run to their first wait.
  const std::size_t count = running.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *running[i];
    if (state.done) continue;
    if (OwnerGone(state)) {
      End(state);
      continue;
    }
    if (state.wait == RoutineWait::FixedSteps) continue;
    // The delta of the frame in which a wait began passed before the wait did.
    if (state.waitFrame == frame) continue;
    if (state.wait != RoutineWait::Frame) {
      state.elapsed += state.wait == RoutineWait::Scaled ? scaledDelta : realDelta;
      if (state.elapsed + kWaitTolerance < state.seconds) continue;
    }
    Resume(state);
  }
  ++frame;
  --busy;
  // Owners destroyed by routines of this pass.
  EndOrphans();
}

void Routines::FixedTick() {
  stepInProgress = false;
  ++busy;
  const std::size_t count = running.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *running[i];
    if (state.done || state.wait != RoutineWait::FixedSteps) continue;
    if (OwnerGone(state)) {
      End(state);
      continue;
    }
    if (state.skipCurrentStep) {
      state.skipCurrentStep = false;
      continue;
    }
    if (--state.stepsLeft > 0) continue;
    Resume(state);
  }
  --busy;
  EndOrphans();
}

void Routines::EndOrphans() { StopMatching([&](const RoutineState& state) { return OwnerGone(state); }); }

// The component's own routines, kept apart from those of other components on the same node.
void Component::StartRoutine(std::string_view name, Routine routine) {
  GetWorld().GetRoutines().StartFor(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) { GetWorld().GetRoutines().StopFor(*this, name); }

bool Component::IsRoutineRunning(std::string_view name) const {
  return GetWorld().GetRoutines().IsRunningFor(*this, name);
}

}  // namespace orvik
