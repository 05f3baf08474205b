/*
 * Runs component hooks in order of phase, then age, from one sorted lane per pass and one for
 * components awaiting Start. Joining and leaving mostly just mark a lane unsettled; Run settles
 * the pass's lane and the start lane, then walks the two together as one ordered list. A bit per
 * lane in the component records that it is listed, which keeps it from being listed twice. Entries
 * hold plain pointers, so DropDestroyed has to run before components are freed.
 */
#include "platform/StepSchedule.h"

#include <algorithm>
#include <limits>

namespace orvik {

namespace {
// Indexed by Pass, so the order must match that enum.
constexpr ComponentHooks kPassHook[] = {kFixedUpdateHook, kUpdateHook, kLateUpdateHook};
constexpr std::uint8_t LaneBit(int lane) { return static_cast<std::uint8_t>(1u << lane); }
}  // namespace

bool StepSchedule::BelongsIn(int lane, const Component& component) {
  return component.live && (lane != kStartLane || !component.started);
}

void StepSchedule::Track(Component& component) { component.phase = component.FixedPhase(); }

void StepSchedule::Unsettle() {
  for (Lane& lane : lanes) lane.settled = false;
}

void StepSchedule::BecameLive(Component& component) {
  for (int pass = 0; pass < kPasses; ++pass)
    if (component.hooks & kPassHook[pass]) Join(pass, component);
  if (!component.started) Join(kStartLane, component);
}

// The lane bit stays set until Settle drops the entry, so a component that comes back before then
// finds itself still listed and is not added again.
void StepSchedule::StoppedLive(Component& component) {
  for (int lane = 0; lane < kLanes; ++lane)
    if (component.lanes & LaneBit(lane)) lanes[lane].settled = false;
}

void StepSchedule::Join(int laneIndex, Component& component) {
  if (component.lanes & LaneBit(laneIndex)) return;  // still listed since it last left
  component.lanes |= LaneBit(laneIndex);
  Lane& lane = lanes[laneIndex];
  const Entry entry = EntryOf(component);
  const bool walkedNow = running && (laneIndex == runningPass || laneIndex == kStartLane);
  // Only a place still ahead of the cursor can be met in this pass, and only by a component older
  // than the pass; the others go to the tail and wait for a settle.
  if (walkedNow && entry.order < passAddedBefore && Before(cursor, entry)) {
    const auto from = lane.entries.begin() + static_cast<std::ptrdiff_t>(lane.next);
    const auto to = lane.entries.begin() + static_cast<std::ptrdiff_t>(lane.end);
    lane.entries.insert(std::upper_bound(from, to, entry, Before), entry);
    // The new entry lies inside the sorted part being walked, so both the walk's end and the
    // settled count grow with it.
    ++lane.end;
    ++lane.settledCount;
  } else {
    lane.entries.push_back(entry);
    lane.settled = false;
  }
  // The merge needs room for every entry; taking it here keeps settling free of the heap.
  if (lane.fresh.capacity() < lane.entries.capacity()) lane.fresh.reserve(lane.entries.capacity());
}

void StepSchedule::Settle(int laneIndex, std::uint64_t nextOrder) {
  Lane& lane = lanes[laneIndex];
  if (lane.settled) return;
  std::size_t kept = 0;
  lane.fresh.clear();
  for (std::size_t i = 0; i < lane.entries.size(); ++i) {
    const Entry entry = lane.entries[i];
    Component& component = *entry.component;
    if (!BelongsIn(laneIndex, component)) {
      // Clearing the bit lets a later Join list the component again.
      component.lanes &= static_cast<std::uint8_t>(~LaneBit(laneIndex));
    } else if (i < lane.settledCount && component.order < lane.settledBefore) {
      // An order below settledBefore has not been renumbered since the last settle, so the entry
      // is still in place. With settledBefore at 10, a component renumbered to 12 goes to `fresh`
      // with its new order instead.
      lane.entries[kept++] = entry;
    } else {
      lane.fresh.push_back(EntryOf(component));
    }
  }
  std::sort(lane.fresh.begin(), lane.fresh.end(), Before);
  // Merge from the back, so the kept entries move at most once and need no room of their own.
  std::size_t keptLeft = kept;
  std::size_t freshLeft = lane.fresh.size();
  lane.entries.resize(kept + lane.fresh.size());
  std::size_t write = lane.entries.size();
  // Once the fresh entries run out, the remaining kept ones already stand where they belong. Kept
  // orders 1 and 4 with a fresh 2: 4 moves to the last slot, 2 takes the middle, 1 stays.
  while (freshLeft > 0) {
    if (keptLeft > 0 && Before(lane.fresh[freshLeft - 1], lane.entries[keptLeft - 1]))
      lane.entries[--write] = lane.entries[--keptLeft];
    else
      lane.entries[--write] = lane.fresh[--freshLeft];
  }
  lane.settledCount = lane.entries.size();
  lane.settledBefore = nextOrder;
  lane.settled = true;
}

void StepSchedule::Visit(const Entry& entry, bool takesHook, Pass pass) {
  Component& component = *entry.component;
  // Checked at the visit, since an earlier hook in the same pass may have stopped or renumbered
  // this component.
  if (!component.live || component.order >= passAddedBefore) return;
  if (!component.started) {
    // Set before Start runs, so going live again from inside it does not queue a second Start; the
    // unsettled lane drops the entry next time.
    component.started = true;
    lanes[kStartLane].settled = false;
    component.Start();
  }
  // Start itself may have taken the component out of play.
  if (!takesHook || !component.live) return;
  switch (pass) {
    case FixedPass: component.FixedUpdate(); break;
    case FramePass: component.Update(); break;
    case LatePass: component.LateUpdate(); break;
    case kPasses: break;
  }
}

void StepSchedule::Run(Pass pass, std::uint64_t nextOrder) {
  Lane& takers = lanes[pass];
  Lane& starting = lanes[kStartLane];
  Settle(pass, nextOrder);
  Settle(kStartLane, nextOrder);
  running = true;
  runningPass = pass;
  passAddedBefore = nextOrder;
  cursor = {std::numeric_limits<int>::min(), 0, nullptr};
  takers.next = starting.next = 0;
  takers.end = takers.entries.size();
  starting.end = starting.entries.size();
  // Hooks may add entries and so move a lane: index, and copy each entry before its hook runs.
  while (takers.next < takers.end || starting.next < starting.end) {
    // A component in both lanes compares equal, so the taker entry goes first: that visit calls
    // Start and then the hook, and the twin start entry is stepped over below.
    const bool startFirst =
        starting.next < starting.end &&
        (takers.next == takers.end || Before(starting.entries[starting.next], takers.entries[takers.next]));
    if (startFirst) {
      cursor = starting.entries[starting.next++];
      Visit(cursor, false, pass);
      continue;
    }
    cursor = takers.entries[takers.next++];
    if (starting.next < starting.end && starting.entries[starting.next].component == cursor.component)
      ++starting.next;
    Visit(cursor, true, pass);
  }
  running = false;
}

void StepSchedule::DropDestroyed() {
  for (int laneIndex = 0; laneIndex < kLanes; ++laneIndex) {
    Lane& lane = lanes[laneIndex];
    std::size_t kept = 0;
    // Removal keeps the order, so the survivors of the sorted part are still sorted; only their
    // count has to follow.
    std::size_t keptSettled = 0;
    for (std::size_t i = 0; i < lane.entries.size(); ++i) {
      if (lane.entries[i].component->destroyed) continue;
      if (i < lane.settledCount) ++keptSettled;
      lane.entries[kept++] = lane.entries[i];
    }
    lane.entries.resize(kept);
    lane.settledCount = keptSettled;
  }
}

}  // namespace orvik
