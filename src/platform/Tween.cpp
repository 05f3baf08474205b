/*
 * Creates, advances and ends tweens. The factory methods take a core from the spares, fill in its
 * end values and callbacks, and Add numbers it and puts it in the running list; handles keep only
 * that number and look the core up at each call, so a handle to an ended tween does nothing.
 * Sequences take cores out of the list through Adopt and own them from then on. Ending merely
 * marks a core, and Collect recycles the marked ones when `busy` shows that nothing is walking the
 * list.
 */
#include "platform/Tween.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/Log.h"
#include "platform/TweenCore.h"
#include "platform/World.h"

namespace orvik {
namespace {
template <typename T>
std::unique_ptr<LerpCore<T>> MakeLerp(TweenSpares& spares, const T& from, const T& to) {
  std::unique_ptr<LerpCore<T>> core = spares.Take<LerpCore<T>>();
  core->from = from;
  core->to = to;
  return core;
}

// A value handed to a callback.
template <typename T, typename Update>
std::unique_ptr<LerpCore<T>> MakeValueLerp(TweenSpares& spares, const T& from, const T& to, Update update) {
  std::unique_ptr<LerpCore<T>> core = MakeLerp(spares, from, to);
  core->update = std::move(update);
  return core;
}

// A tween of one placement field of a node, read when it starts.
template <typename T, typename Read, typename Write>
std::unique_ptr<LerpCore<T>> MakeNodeLerp(TweenSpares& spares, NodeHandle node, const T& to, Read read, Write write) {
  std::unique_ptr<LerpCore<T>> core = MakeLerp(spares, T{}, to);
  // The node is looked up by handle at each call rather than held by pointer, so one that is gone
  // reads as T{} and is not written.
  core->read = [node, read](World& world) {
    const Node* found = world.Get(node);
    return found ? read(*found) : T{};
  };
  core->write = [node, write](World& world, const T& value) {
    if (Node* found = world.Get(node)) write(*found, value);
  };
  return core;
}

// The member pointer is captured by value, so one pair of lambdas serves position, scale and
// rotation.
template <typename T>
std::unique_ptr<LerpCore<T>> MakeFieldLerp(TweenSpares& spares, NodeHandle node, const T& to, T Node::*field) {
  return MakeNodeLerp(
      spares, node, to, [field](const Node& n) { return n.*field; },
      [field](Node& n, const T& value) { n.*field = value; });
}
}  // namespace

// --- handles -------------------------------------------------------------------------------

TweenCore* TweenRef::Find() const { return tweens ? tweens->Find(serial) : nullptr; }

// Works on the running list's own tweens only: a tween inside a sequence is not found here and
// pauses with its sequence.
void TweenRef::Pause() const {
  if (TweenCore* core = tweens ? tweens->FindRoot(serial) : nullptr) core->paused = true;
}

void TweenRef::Play() const {
  if (TweenCore* core = tweens ? tweens->FindRoot(serial) : nullptr) core->paused = false;
}

void TweenRef::Kill(bool complete) const {
  if (TweenCore* core = tweens ? tweens->FindRoot(serial) : nullptr) {
    // End only marks the core; Collect frees it at once, or leaves it to the outer walk when
    // called from a callback.
    tweens->End(*core, complete);
    tweens->Collect();
  }
}

bool TweenRef::IsActive() const { return Find() != nullptr; }

// False for a tween inside a sequence, which IsActive still finds, since only FindRoot is asked
// here.
bool TweenRef::IsPlaying() const {
  const TweenCore* core = tweens ? tweens->FindRoot(serial) : nullptr;
  return core && !core->paused;
}

// Each setter returns the concrete handle type, so a chain keeps the methods of Sequence, and each
// quietly does nothing once the tween has ended.
template <typename Self>
Self& TweenSettings<Self>::SetEase(Ease ease) {
  if (TweenCore* core = Find()) core->ease = ease;
  return static_cast<Self&>(*this);
}

template <typename Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
  if (TweenCore* core = Find()) {
    if (core->nested)
      Log::Warning("Tween ", core->id, ": the delay of a tween inside a sequence cannot change");
    else
      core->delay = std::max(seconds, 0.0f);
  }
  return static_cast<Self&>(*this);
}

template <typename Self>
Self& TweenSettings<Self>::SetLoops(int count, LoopType type) {
  if (TweenCore* core = Find()) {
    if (core->nested) {
      Log::Warning("Tween ", core->id, ": the loops of a tween inside a sequence cannot change");
    } else {
      // Negative counts all become -1 and zero becomes one: -5 gives -1, 0 gives 1, 3 stays 3.
      core->loops = count < 0 ? -1 : std::max(count, 1);
      core->loopType = type;
    }
  }
  return static_cast<Self&>(*this);
}

template <typename Self>
Self& TweenSettings<Self>::SetId(std::string_view id) {
  if (TweenCore* core = Find()) core->id = id;
  return static_cast<Self&>(*this);
}

template <typename Self>
Self& TweenSettings<Self>::SetTarget(NodeHandle target) {
  if (TweenCore* core = Find()) core->target = target;
  return static_cast<Self&>(*this);
}

template <typename Self>
Self& TweenSettings<Self>::SetRealtime(bool realtime) {
  if (TweenCore* core = Find()) core->realtime = realtime;
  return static_cast<Self&>(*this);
}

template <typename Self>
Self& TweenSettings<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenCore* core = Find()) core->onUpdate = std::move(callback);
  return static_cast<Self&>(*this);
}

template <typename Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> callback) {
  if (TweenCore* core = Find()) core->onComplete = std::move(callback);
  return static_cast<Self&>(*this);
}

// The setters' bodies live here, so other sources link against these two instantiations; another
// handle type would need its own line.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

namespace {
// The sequence a handle names, while it can still be built.
SequenceCore* Buildable(TweenCore* core) {
  // The cast yields null for a null core as well as for a plain tween, so callers need no check of
  // their own.
  auto* sequence = dynamic_cast<SequenceCore*>(core);
  if (!sequence) return nullptr;
  // A renderedAt of zero or more means the sequence has been rendered at least once.
  if (sequence->nested || sequence->renderedAt >= 0.0) {
    Log::Warning("Sequence ", sequence->id, ": cannot change once it plays or is inside another sequence");
    return nullptr;
  }
  return sequence;
}
}  // namespace

// Places the tween at the current end: after two seconds of content it starts at 2. Buildable is
// asked before Adopt, so when the sequence refuses, the tween stays in the running list and plays
// on its own.
Sequence& Sequence::Append(const TweenRef& tween) {
  if (SequenceCore* sequence = Buildable(Find()))
    if (auto taken = tweens->Adopt(tween.serial, serial)) sequence->Add(sequence->duration, std::move(taken));
  return *this;
}

// Starts together with whatever was added last, which may be an interval.
Sequence& Sequence::Join(const TweenRef& tween) {
  if (SequenceCore* sequence = Buildable(Find()))
    if (auto taken = tweens->Adopt(tween.serial, serial)) sequence->Add(sequence->lastStart, std::move(taken));
  return *this;
}

Sequence& Sequence::Insert(float time, const TweenRef& tween) {
  if (SequenceCore* sequence = Buildable(Find()))
    if (auto taken = tweens->Adopt(tween.serial, serial)) sequence->Add(std::max(time, 0.0f), std::move(taken));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* sequence = Buildable(Find())) {
    // The interval counts as the last item: with a duration of 2, adding 0.5 makes a later Join
    // start at 2 and a later Append at 2.5.
    sequence->lastStart = sequence->duration;
    sequence->duration += std::max(seconds, 0.0f);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (SequenceCore* sequence = Buildable(Find())) {
    // Goes straight from the spares into the sequence without passing through the running list, so
    // no handle ever names it.
    std::unique_ptr<CallbackCore> call = tweens->spares->Take<CallbackCore>();
    call->callback = std::move(callback);
    sequence->Add(sequence->duration, std::move(call));
  }
  return *this;
}

// --- the running list ----------------------------------------------------------------------

Tweens::Tweens(World& owner) : world(owner), spares(std::make_unique<TweenSpares>()) {}

// Defined where the core types are complete, as the owning pointers need to delete them.
Tweens::~Tweens() = default;

void Tweens::Reserve(const TweenNeeds& needs) {
  // Taking a spare only when the list is empty makes a new core: Keep tops each list up.
  const std::size_t playing = running.size();
  spares->Keep<LerpCore<float>>(needs.floats, playing);
  spares->Keep<LerpCore<glm::vec3>>(needs.vectors, playing);
  spares->Keep<LerpCore<glm::vec4>>(needs.colors, playing);
  spares->Keep<LerpCore<glm::quat>>(needs.rotations, playing);
  spares->Keep<CallbackCore>(needs.callbacks, playing);
  spares->Keep<SequenceCore>(needs.sequences, playing, needs.sequenceItems);
  // Room for the announced tweens, so adding that many does not reallocate the list.
  running.reserve(running.size() + needs.Total());
}

std::uint64_t Tweens::Add(std::unique_ptr<TweenCore> core, NodeHandle target, float duration) {
  core->serial = nextSerial++;
  core->target = target;
  core->duration = std::max(duration, 0.0f);
  // Copied out before the core is moved into the list.
  const std::uint64_t serial = core->serial;
  running.push_back(std::move(core));
  return serial;
}

Tween Tweens::Move(NodeHandle node, const glm::vec3& to, float duration) {
  auto core = MakeNodeLerp(
      *spares, node, to, [](const Node& n) { return n.WorldPosition(); },
      [](Node& n, const glm::vec3& value) { n.SetWorldPosition(value); });
  return Tween(this, Add(std::move(core), node, duration));
}

Tween Tweens::LocalMove(NodeHandle node, const glm::vec3& to, float duration) {
  return Tween(this, Add(MakeFieldLerp(*spares, node, to, &Node::localPosition), node, duration));
}

Tween Tweens::Scale(NodeHandle node, const glm::vec3& to, float duration) {
  return Tween(this, Add(MakeFieldLerp(*spares, node, to, &Node::localScale), node, duration));
}

Tween Tweens::Rotate(NodeHandle node, const glm::quat& to, float duration) {
  return Tween(this, Add(MakeFieldLerp(*spares, node, to, &Node::localRotation), node, duration));
}

Tween Tweens::RotateEuler(NodeHandle node, const glm::vec3& toDegrees, float duration) {
  // Blends the three angles as a vector, unlike Rotate: going from 0 to 360 about one axis is a
  // whole turn here, while as quaternions both ends are the same rotation. The starting angles are
  // derived from the node's quaternion, so they may be a different triple from the one last set.
  auto core = MakeNodeLerp(
      *spares, node, toDegrees, [](const Node& n) { return glm::degrees(glm::eulerAngles(n.localRotation)); },
      [](Node& n, const glm::vec3& degrees) { n.localRotation = glm::quat(glm::radians(degrees)); });
  return Tween(this, Add(std::move(core), node, duration));
}

// The starting value is fixed now, not read when the tween starts. The target is not written to;
// it ties the tween to a node for KillTarget and ends it when that node is gone.
Tween Tweens::Value(NodeHandle target, float from, float to, float duration, std::function<void(float)> update) {
  return Tween(this, Add(MakeValueLerp(*spares, from, to, std::move(update)), target, duration));
}

Tween Tweens::Value(NodeHandle target, const glm::vec3& from, const glm::vec3& to, float duration,
                    std::function<void(const glm::vec3&)> update) {
  return Tween(this, Add(MakeValueLerp(*spares, from, to, std::move(update)), target, duration));
}

Tween Tweens::Color(NodeHandle target, const glm::vec4& from, const glm::vec4& to, float duration,
                    std::function<void(const glm::vec4&)> setter) {
  return Tween(this, Add(MakeValueLerp(*spares, from, to, std::move(setter)), target, duration));
}

// Begins with no target and no length; the duration grows as items are added.
Sequence Tweens::NewSequence() { return Sequence(this, Add(spares->Take<SequenceCore>(), NodeHandle{}, 0.0f)); }

TweenCore* Tweens::FindRoot(std::uint64_t serial) const {
  // Searched from the back, so a tween just made is found at once.
  for (auto it = running.rbegin(); it != running.rend(); ++it)
    if (*it && !(*it)->ended && (*it)->serial == serial) return it->get();
  return nullptr;
}

TweenCore* Tweens::Find(std::uint64_t serial) const {
  if (serial == 0) return nullptr;
  // Unlike FindRoot, this asks each core to search itself, which reaches tweens inside sequences.
  for (auto it = running.rbegin(); it != running.rend(); ++it)
    if (*it && !(*it)->ended)
      if (TweenCore* found = (*it)->Find(serial)) return found;
  return nullptr;
}

// Moves ownership of a tween from the running list to the caller, or returns null with a warning
// when it cannot be taken.
std::unique_ptr<TweenCore> Tweens::Adopt(std::uint64_t serial, std::uint64_t into) {
  for (auto& slot : running) {
    if (!slot || slot->ended || slot->serial != serial) continue;
    // A sequence cannot contain itself; leaving the loop reaches the warning at the end.
    if (serial == into) break;
    if (slot->renderedAt >= 0.0) {
      Log::Warning("Sequence: tween ", slot->id, " has already started and stays on its own");
      return nullptr;
    }
    if (slot->Endless()) {
      Log::Warning("Sequence: tween ", slot->id, " cannot loop forever inside a sequence; it plays once");
      slot->loops = 1;
    }
    // The slot is left empty rather than erased: Tick may be walking the list.
    return std::move(slot);
  }
  Log::Warning("Sequence: the tween to add is not a running tween of its own");
  return nullptr;
}

// With `complete`, jumps to the final state and calls OnComplete; without it, or with a target
// gone, the core is only marked. The caller follows up with Collect.
void Tweens::End(TweenCore& core, bool complete) {
  if (core.ended) return;
  if (!complete || !core.TargetsAlive(world)) {
    core.ended = true;
    return;
  }
  // Holds off Collect while callbacks run, since one that kills tweens could otherwise free this
  // very core.
  ++busy;
  core.Render(world, core.CompletionTime(), true);
  // An update callback may have killed the tween during the render; then OnComplete is not called.
  // The mark comes before the callback, so a kill from inside it returns early.
  if (!core.ended) {
    core.ended = true;
    if (core.onComplete) core.onComplete();
  }
  --busy;
}

template <typename Match>
int Tweens::EndMatching(Match match, bool complete) {
  int ended = 0;
  ++busy;
  // Tweens made by OnComplete callbacks on the way are not part of this kill.
  const std::size_t count = running.size();
  // Walked by index, because callbacks may append to the list and move its storage; the cores
  // themselves stay where they are on the heap.
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* core = running[i].get();
    if (!core || core->ended || !match(*core)) continue;
    End(*core, complete);
    ++ended;
  }
  --busy;
  Collect();
  return ended;
}

// Compares only the ids of the list's own tweens, so an id given to a tween inside a sequence is
// not matched.
int Tweens::Kill(std::string_view id, bool complete) {
  return EndMatching([&](const TweenCore& core) { return core.id == id; }, complete);
}

int Tweens::KillTarget(NodeHandle target, bool complete) {
  return EndMatching([&](const TweenCore& core) { return core.Involves(target); }, complete);
}

int Tweens::KillAll(bool complete) {
  return EndMatching([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(std::string_view id) const {
  return std::any_of(running.begin(), running.end(),
                     [&](const auto& core) { return core && !core->ended && core->id == id; });
}

bool Tweens::IsTweening(NodeHandle target) const {
  return std::any_of(running.begin(), running.end(),
                     [&](const auto& core) { return core && !core->ended && core->Involves(target); });
}

void Tweens::Pause(std::string_view id) {
  for (auto& core : running)
    if (core && core->id == id) core->paused = true;
}

void Tweens::Play(std::string_view id) {
  for (auto& core : running)
    if (core && core->id == id) core->paused = false;
}

void Tweens::PauseAll() {
  for (auto& core : running)
    if (core) core->paused = true;
}

void Tweens::PlayAll() {
  for (auto& core : running)
    if (core) core->paused = false;
}

// A sequence counts as one, however many tweens it holds.
std::size_t Tweens::Count() const {
  return static_cast<std::size_t>(std::count_if(running.begin(), running.end(),
                                                [](const auto& core) { return core && !core->ended; }));
}

void Tweens::Tick(float scaledDelta, float realDelta) {
  ++busy;
  // Tweens made by callbacks during this pass start with the next one.
  const std::size_t count = running.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* core = running[i].get();
    if (!core || core->ended || core->paused) continue;
    if (!core->TargetsAlive(world)) {
      // A tween whose target is gone ends without its OnComplete.
      core->ended = true;
      continue;
    }
    // Elapsed time runs through the delay too, and stands still while paused.
    core->elapsed += core->realtime ? realDelta : scaledDelta;
    // The tolerance absorbs rounding in the summed deltas: fifty steps of 0.02f can add up to just
    // under 1, and a delay of 1 should not cost another frame for it.
    if (core->elapsed + kTweenTimeTolerance < core->delay) continue;
    const double span = core->Span();
    const bool finished = core->elapsed + kTweenTimeTolerance >= span;
    // The last render is at the span itself, so an overshoot lands exactly on the end: 1.03 of a
    // span of 1 is drawn at 1.
    core->Render(world, finished ? span : core->elapsed, true);
    if (finished && !core->ended) {
      core->ended = true;
      if (core->onComplete) core->onComplete();
    }
  }
  --busy;
  Collect();
}

void Tweens::Collect() {
  // Some caller further out is still using the list; it collects when it is done.
  if (busy > 0) return;
  // Clearing a core ends its callbacks, whose captures may make or kill tweens on the way.
  ++busy;
  // The size is read again each turn, as the list may grow meanwhile. A tween ended behind the
  // loop keeps its mark, which lookups skip, until the next call.
  for (std::size_t i = 0; i < running.size(); ++i) {
    if (!running[i] || !running[i]->ended) continue;
    // Moved out first, so the slot is already empty if a dying capture reaches back into the list.
    std::unique_ptr<TweenCore> ended = std::move(running[i]);
    // The reference is needed because the pointer is given away in the call made on the same core.
    TweenCore& core = *ended;
    core.Recycle(std::move(ended), *spares);
  }
  --busy;
  // Also removes the slots Adopt left empty; the other tweens keep their order.
  std::erase_if(running, [](const auto& core) { return !core; });
}

}  // namespace orvik
