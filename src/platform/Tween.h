#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Easing.h"
#include "platform/NodeHandle.h"

namespace orvik {

class World;
class Tweens;
struct TweenCore;
struct TweenSpares;

// How a looping tween starts its next round: from the start again, back the way it came, or
// onwards from where the last round ended (a wheel that keeps turning). Sequences treat
// Incremental as Restart.
enum class LoopType { Restart, Yoyo, Incremental };

// Names a tween or sequence without owning it. Every call is safe after the tween has ended:
// it then does nothing.
class TweenRef {
 public:
  TweenRef() = default;

  void Pause() const;
  void Play() const;
  // Ends the tween; with complete, it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false) const;
  bool IsActive() const;   // not yet ended, playing or paused
  bool IsPlaying() const;  // active and not paused

 protected:
  friend class Tweens;
  friend class Sequence;
  TweenRef(Tweens* owner, std::uint64_t serial) : tweens(owner), serial(serial) {}
  TweenCore* Find() const;

  Tweens* tweens = nullptr;
  std::uint64_t serial = 0;
};

// The settings a tween or sequence takes after it was made, in a chain:
// `tweens.Scale(node, glm::vec3(1.5f), 0.85f).SetEase(Ease::OutBack).OnComplete(hide);`
// Delay and loops can no longer change once the tween is part of a sequence.
template <typename Self>
class TweenSettings : public TweenRef {
 public:
  Self& SetEase(Ease ease);
  Self& SetDelay(float seconds);
  // count -1 loops forever.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  Self& SetId(std::string_view id);
  // Ties the tween to a node: once the node is gone the tween ends, without OnComplete.
  Self& SetTarget(NodeHandle target);
  // Runs on real time, so it keeps moving while the game's time scale is 0.
  Self& SetRealtime(bool realtime = true);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);

 protected:
  using TweenRef::TweenRef;
};

class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;

 private:
  friend class Tweens;
  using TweenSettings::TweenSettings;
};

// Tweens laid on one timeline, played, looped and ended as one. A sequence can be built only
// until it starts playing (its first Tick); the tweens it takes stop being tweens of their own.
class Sequence final : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  // At the end of the sequence so far.
  Sequence& Append(const TweenRef& tween);
  // At the start of the tween, interval or callback added last.
  Sequence& Join(const TweenRef& tween);
  Sequence& Insert(float time, const TweenRef& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class Tweens;
  using TweenSettings::TweenSettings;
};

extern template class TweenSettings<Tween>;
extern template class TweenSettings<Sequence>;

// How many tweens of each kind can play at once: what a scene reserves while it loads, so that
// starting them later (a coin's flight, from the fixed step) allocates nothing. Node moves and
// scales are `vectors`, rotations `rotations`, colours `colors`.
struct TweenNeeds {
  std::size_t floats = 0;
  std::size_t vectors = 0;
  std::size_t colors = 0;
  std::size_t rotations = 0;
  std::size_t callbacks = 0;
  std::size_t sequences = 0;
  // The most tweens, intervals and callbacks one of those sequences lays.
  std::size_t sequenceItems = 0;
  std::size_t Total() const { return floats + vectors + colors + rotations + callbacks + sequences; }
};

// Every running tween of the world. A tween starts playing when it is made and advances in
// Tick; start values of node tweens are read when the tween starts, after its delay. Callbacks
// may make and kill tweens, this one included.
class Tweens {
 public:
  explicit Tweens(World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Node placement. Each of these tweens has the node as its target.
  Tween Move(NodeHandle node, const glm::vec3& to, float duration);  // world position
  Tween LocalMove(NodeHandle node, const glm::vec3& to, float duration);
  Tween Scale(NodeHandle node, const glm::vec3& to, float duration);  // local scale
  // Local rotation along the shortest arc.
  Tween Rotate(NodeHandle node, const glm::quat& to, float duration);
  // Local Euler angles in degrees, interpolated as numbers, so whole turns are kept.
  Tween RotateEuler(NodeHandle node, const glm::vec3& toDegrees, float duration);

  // Values handed to a callback on every step. The target (may be null) is the node the
  // callback works on: the tween ends with it, so the callback never reaches a freed node.
  Tween Value(NodeHandle target, float from, float to, float duration, std::function<void(float)> update);
  Tween Value(NodeHandle target, const glm::vec3& from, const glm::vec3& to, float duration,
              std::function<void(const glm::vec3&)> update);
  Tween Color(NodeHandle target, const glm::vec4& from, const glm::vec4& to, float duration,
              std::function<void(const glm::vec4&)> setter);

  Sequence NewSequence();

  // By id, by target (a sequence counts when any of its tweens has the target), or all. The
  // counts returned are of the tweens ended.
  int Kill(std::string_view id, bool complete = false);
  int KillTarget(NodeHandle target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(std::string_view id) const;
  bool IsTweening(NodeHandle target) const;
  void Pause(std::string_view id);
  void Play(std::string_view id);
  void PauseAll();
  void PlayAll();
  std::size_t Count() const;
  // Room for the tweens `needs` counts to play at once, on top of those playing now.
  void Reserve(const TweenNeeds& needs);

  // Once per frame, after the routines.
  void Tick(float scaledDelta, float realDelta);

 private:
  friend class TweenRef;
  template <typename>
  friend class TweenSettings;
  friend class Sequence;

  std::uint64_t Add(std::unique_ptr<TweenCore> core, NodeHandle target, float duration);
  TweenCore* Find(std::uint64_t serial) const;  // playing on its own or inside a sequence
  TweenCore* FindRoot(std::uint64_t serial) const;  // playing on its own
  // Takes a tween out of the running list for a sequence; null when it cannot be taken.
  std::unique_ptr<TweenCore> Adopt(std::uint64_t serial, std::uint64_t into);
  void End(TweenCore& core, bool complete);
  template <typename Match>
  int EndMatching(Match match, bool complete);
  void Collect();

  World& world;
  std::vector<std::unique_ptr<TweenCore>> running;
  std::unique_ptr<TweenSpares> spares;
  std::uint64_t nextSerial = 1;
  // Ended tweens leave the list only when no tween code is on the stack.
  int busy = 0;
};

}  // namespace orvik
