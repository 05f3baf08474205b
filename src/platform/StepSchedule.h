#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace orvik {

// Who takes each per-step and per-frame hook, and in which order: by FixedPhase, then by when
// the component was added. A pass visits only the live components that override its hook, plus
// the few live ones still waiting for their Start, so a race full of pooled items that wait off
// stage, or only sit on the road, costs nothing per frame. The calls made are exactly those of
// a walk over every component in that order.
class StepSchedule {
 public:
  enum Pass { FixedPass, FramePass, LatePass, kPasses };

  // A component just added: it steps after every component there is.
  void Track(Component& component);
  // Components took a new place (StepAsNew): the lists settle again before their next pass.
  void Unsettle();
  void BecameLive(Component& component);
  void StoppedLive(Component& component);

  // Calls Start where it is due and the pass's hook in order. `nextOrder` is the order the next
  // component added will get: those added or renumbered during the pass wait for the next one.
  void Run(Pass pass, std::uint64_t nextOrder);

  // Before destroyed components are freed.
  void DropDestroyed();

 private:
  // A component with the place it had when its lane last settled, so a walk stays in that
  // order while hooks give components new places.
  struct Entry {
    int phase;
    std::uint64_t order;
    Component* component;
  };
  static bool Before(const Entry& a, const Entry& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  }
  static Entry EntryOf(Component& component) { return {component.phase, component.order, &component}; }

  // The takers of one hook, or the components waiting for Start. Components joining go to the
  // tail; settling drops those that left, keeps the ones still in place (sorted among
  // themselves since the last settle), sorts the few new or renumbered ones and merges them in,
  // so a pass after a pool take costs one walk, not a sort.
  enum { kStartLane = kPasses, kLanes };
  struct Lane {
    std::vector<Entry> entries;
    std::vector<Entry> fresh;  // room for the merge, as large as `entries` ever was
    std::size_t settledCount = 0;  // entries before this one were in order at the last settle
    std::uint64_t settledBefore = 0;
    bool settled = true;
    // The part a running pass walks: [next, end).
    std::size_t next = 0;
    std::size_t end = 0;
  };
  static bool BelongsIn(int lane, const Component& component);
  void Join(int lane, Component& component);
  void Settle(int lane, std::uint64_t nextOrder);
  void Visit(const Entry& entry, bool takesHook, Pass pass);

  Lane lanes[kLanes];
  // While a pass runs: a component that joins its lanes at a place the pass has not reached is
  // put in order ahead of the cursor, as a walk over every component would still meet it; one
  // behind the cursor waits for the next pass.
  bool running = false;
  Pass runningPass = FixedPass;
  Entry cursor{};
  std::uint64_t passAddedBefore = 0;
};

}  // namespace orvik
