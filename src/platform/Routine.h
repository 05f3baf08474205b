#pragma once
#include <array>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NodeHandle.h"

namespace orvik {

class Component;
class World;
struct RoutineState;

// What a routine waits for. Scaled waits stand still while the time scale is 0; real-time waits
// and NextFrame do not.
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
struct NextFrame {};
// Waits in the game's fixed steps: the routine resumes inside a fixed step (after the step's
// components and contacts), once that many steps of 0.02 s have run. Whatever changes the
// race waits this way, so the race is the same at any frame rate. A wait begun inside a fixed
// step counts from the next one. The shortest wait is one step.
struct WaitForFixedSeconds {
  float seconds = 0.0f;
};
struct NextFixedStep {};

// The return type of a routine body: a coroutine that suspends at each co_await of a wait and is
// resumed by Routines. Awaiting another Routine runs it to its end before going on.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle); }
  // The size its frame was allocated at (0 for an empty routine).
  std::size_t FrameSize() const;

  // Frames are kept, once freed, on free lists by size rounded up to kFrameGrain bytes.
  static constexpr std::size_t kFrameGrain = 64;
  static constexpr std::size_t kFrameClasses = 64;

  // Awaiting a routine from another routine.
  bool await_ready() const noexcept { return !handle; }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class Routines;
  explicit Routine(Handle owned) : handle(owned) {}
  Handle Release();

  Handle handle;
};

struct Routine::promise_type {
  promise_type();
  RoutineState* state = nullptr;
  std::coroutine_handle<> parent;  // the routine awaiting this one, if nested
  std::size_t frameSize = 0;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct Finish {
    promise_type& promise;
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle) noexcept;
    void await_resume() const noexcept {}
  };
  Finish final_suspend() noexcept { return Finish{*this}; }
  void return_void() {}
  void unhandled_exception();

  // Frames come back to a free list of their size and are handed out again, so starting a
  // routine in the fixed step allocates nothing once as many frames of that size have run at
  // once as run now.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;
  // Makes sure the free list of that size holds at least `count` frames.
  static void KeepFree(std::size_t size, std::size_t count);

  // Only the routine waits may be awaited; anything else is a compile error, not a hang.
  struct Wait {
    RoutineState* state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };
  Wait await_transform(WaitForSeconds wait);
  Wait await_transform(WaitForSecondsRealtime wait);
  Wait await_transform(NextFrame);
  Wait await_transform(WaitForFixedSeconds wait);
  Wait await_transform(NextFixedStep);
  Routine&& await_transform(Routine&& nested) { return static_cast<Routine&&>(nested); }
};

// How many routines of each kind can run at once: what a scene reserves while it loads, so
// that starting them later (from the fixed step) allocates nothing. A kind is told by a
// routine of it made for the purpose and never run.
class RoutineNeeds {
 public:
  void Add(const Routine& probe, std::size_t count);
  std::size_t Total() const { return total; }
  std::size_t FramesOfClass(std::size_t frameClass) const { return frames[frameClass]; }

 private:
  std::array<std::size_t, Routine::kFrameClasses> frames{};
  std::size_t total = 0;
};

// Every running routine of the world. Routines belong to an owner node (a null handle: to the
// world itself) and carry a name, so that they can be stopped or restarted by name; they end
// without resuming once their owner no longer exists.
class Routines {
 public:
  explicit Routines(World& world);
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // Runs the body at once up to its first wait, then resumes it in Tick when the wait is over.
  // A wait counts from the Tick after the frame in which it began: that frame's delta passed
  // before the wait did, and NextFrame means the next frame.
  void Start(NodeHandle owner, std::string_view name, Routine routine);
  void Stop(NodeHandle owner, std::string_view name);
  void StopAll(NodeHandle owner);
  bool IsRunning(NodeHandle owner, std::string_view name) const;

  // A component's routines: they also end when the component is removed or its node stops being
  // active, as the component's code may no longer be safe to run then.
  void StartFor(const Component& owner, std::string_view name, Routine routine);
  void StopFor(const Component& owner, std::string_view name);
  bool IsRunningFor(const Component& owner, std::string_view name) const;

  std::size_t Count() const;
  // Room for the routines `needs` counts to run at once, on top of those running now: their
  // states and their frames.
  void Reserve(const RoutineNeeds& needs);

  // Once per frame, after the frame updates.
  void Tick(float scaledDelta, float realDelta);
  // Each fixed step: BeginFixedStep before the step's components run, FixedTick after its
  // contacts; FixedTick resumes the routines whose fixed-step wait is over.
  void BeginFixedStep() { stepInProgress = true; }
  void FixedTick();
  // Ends, without resuming, every routine whose owner is gone. Tick does this on its own; the
  // world calls it before it frees destroyed nodes, so that no routine frame (whose locals may
  // point into its component) outlives the memory it refers to.
  void EndOrphans();

 private:
  // A state from the spares (its name's buffer kept), or a new one.
  std::unique_ptr<RoutineState> TakeState();
  void Launch(std::unique_ptr<RoutineState> state, Routine routine);
  void Resume(RoutineState& state);
  void End(RoutineState& state);
  void Collect();
  bool OwnerGone(const RoutineState& state) const;
  template <typename Match>
  void StopMatching(Match match);

  World& world;
  std::vector<std::unique_ptr<RoutineState>> running;
  // Ended states, kept for the next routines.
  std::vector<std::unique_ptr<RoutineState>> spare;
  // Ended routines leave the list only when no routine code is on the stack, so indices held
  // by Tick and references held by a resuming routine stay valid.
  int busy = 0;
  std::uint64_t frame = 0;  // Ticks completed
  bool stepInProgress = false;
};

}  // namespace orvik
