/*
 * Turns a time along a tween's span into a visible state: Render takes off the delay, splits the
 * rest into a loop round and a progress within it, eases that and hands both to Apply. A
 * sequence's Apply maps the same two values onto its timeline and renders its items, so sequences
 * can nest. Seeking depends on what was last shown: renderedAt on a tween, round and position on a
 * sequence decide which items need rendering and which callbacks fire.
 */
#include "platform/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/World.h"

namespace orvik {

double TweenCore::Span() const {
  if (Endless() && duration > 0.0f) return std::numeric_limits<double>::infinity();
  return delay + static_cast<double>(duration) * std::max(loops, 1);
}

// An endless tween is placed by elapsed or renderedAt, whichever is later. With delay 1 and
// duration 2, 4.5 seconds lies in the second round, which ends at 1 + 2 * 2 = 5.
double TweenCore::CompletionTime() const {
  if (!Endless() || duration <= 0.0f) return Span();
  const double played = std::max(0.0, std::max(elapsed, renderedAt) - delay);
  return delay + (std::floor(played / duration) + 1.0) * duration;
}

void TweenCore::Render(World& world, double t, bool forward) {
  if (!started) {
    started = true;
    Begin(world);
  }
  const double played = std::max(0.0, t - delay);
  int round = 0;
  float progress = 1.0f;
  if (duration > 0.0f) {
    const double rounds = played / duration;
    // Without this branch the exact end would show as progress 0 of a round past the last: 3 loops
    // of 2 seconds after 6 played must give round 2, progress 1.
    if (!Endless() && rounds >= loops) {
      round = std::max(loops, 1) - 1;
    } else {
      round = static_cast<int>(std::floor(rounds));
      progress = static_cast<float>((played - round * static_cast<double>(duration)) / duration);
    }
  }
  // Mirrored before easing, so the way back retraces the same curve.
  if (loopType == LoopType::Yoyo && round % 2 == 1) progress = 1.0f - progress;
  renderedAt = t;
  Apply(world, round, EaseAt(ease, progress), forward);
  if (onUpdate) onUpdate();
}

bool TweenCore::TargetsAlive(const World& world) const { return !target || world.IsAlive(target); }

void SequenceCore::Add(double start, std::unique_ptr<TweenCore> tween) {
  tween->nested = true;
  duration = static_cast<float>(std::max<double>(duration, start + tween->Span()));
  lastStart = start;
  items.push_back({start, std::move(tween)});
}

bool SequenceCore::TargetsAlive(const World& world) const {
  return TweenCore::TargetsAlive(world) &&
         std::all_of(items.begin(), items.end(), [&](const Item& item) { return item.tween->TargetsAlive(world); });
}

bool SequenceCore::Involves(NodeHandle node) const {
  return TweenCore::Involves(node) ||
         std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.tween->Involves(node); });
}

TweenCore* SequenceCore::Find(std::uint64_t wanted) {
  if (TweenCore* self = TweenCore::Find(wanted)) return self;
  for (Item& item : items)
    if (TweenCore* found = item.tween->Find(wanted)) return found;
  return nullptr;
}

void SequenceCore::Recycle(std::unique_ptr<TweenCore> self, TweenSpares& spares) {
  for (Item& item : items) {
    TweenCore& tween = *item.tween;
    tween.Recycle(std::move(item.tween), spares);
  }
  items.clear();
  // The cleared list keeps its room for the next sequence; this core lives on as a spare.
  std::vector<Item> kept = std::move(items);
  spares.Keep<SequenceCore>(std::move(self));
  items = std::move(kept);
}

void SequenceCore::Apply(World& world, int shownRound, float eased, bool forward) {
  // A parent playing this sequence backwards may take it to an earlier round: replay from the
  // start to get the state right, without calling anything on the way.
  if (shownRound < round) {
    Rewind(world);
    round = 0;
    forward = false;
  }
  // Rounds skipped in one step are still played to their end, so their callbacks fire on a forward
  // move.
  while (round < shownRound) {
    const bool backwards = loopType == LoopType::Yoyo && round % 2 == 1;
    MoveTo(world, backwards ? 0.0 : duration, forward);
    ++round;
    if (loopType != LoopType::Yoyo) Rewind(world);
  }
  MoveTo(world, std::clamp(static_cast<double>(eased), 0.0, 1.0) * duration, forward);
}

void SequenceCore::MoveTo(World& world, double to, bool forward) {
  if (to >= position) {
    for (Item& item : items) {
      TweenCore& tween = *item.tween;
      if (to < item.start) continue;
      const double span = tween.Span();
      const double local = to - item.start + kTweenTimeTolerance >= span ? span : to - item.start;
      // A finished item keeps its local time at its span, so later forward moves skip it.
      if (local == tween.renderedAt) continue;
      const bool wasDone = tween.renderedAt >= span;
      tween.Render(world, local, forward);
      if (forward && !wasDone && local >= span && tween.onComplete) tween.onComplete();
    }
  } else {
    // Last added first, so where items drive the same value the one added first has the final
    // word.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      TweenCore& tween = *item->tween;
      if (tween.renderedAt < 0.0) continue;
      const double local = std::clamp(to - item->start, 0.0, tween.Span());
      if (local != tween.renderedAt) tween.Render(world, local, false);
      // Passed backwards over its start: the next forward pass reaches it afresh.
      if (to < item->start) tween.renderedAt = -1.0;
    }
  }
  position = to;
}

void SequenceCore::Rewind(World& world) {
  // Below 0, so that items starting at 0 are marked unreached too; moving to 0 would leave a
  // callback there silent in the next round.
  MoveTo(world, -1.0, false);
  position = 0.0;
}

}  // namespace orvik
