#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Easing.h"
#include "platform/NodeHandle.h"
#include "platform/StableMath.h"
#include "platform/Tween.h"

namespace orvik {

class World;
struct TweenSpares;

// Deltas arrive as floats and durations are floats: a time this close to an end counts as the
// end, so a tween of a whole number of frames lands on its target in its last frame.
inline constexpr double kTweenTimeTolerance = 1e-5;

// The playing state of one tween or sequence, behind Tweens. Time is measured along the
// tween's span: its delay, then each round of its loops.
struct TweenCore {
  TweenCore() = default;
  TweenCore(TweenCore&&) = default;
  TweenCore& operator=(TweenCore&&) = default;
  virtual ~TweenCore() = default;

  std::uint64_t serial = 0;
  std::string id;
  NodeHandle target;
  float duration = 0.0f;  // one round
  float delay = 0.0f;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool realtime = false;
  bool paused = false;
  bool ended = false;
  bool nested = false;  // taken by a sequence
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  double elapsed = 0.0;      // seconds played on its own, delay included
  double renderedAt = -1.0;  // span time last shown; negative before the first
  bool started = false;      // start values read

  bool Endless() const { return loops < 0; }
  double Span() const;
  // Where Kill with complete jumps to: the span's end, or the end of the round in progress.
  double CompletionTime() const;
  // Shows the state at span time t. forward: time moved forwards, so sequence callbacks fire.
  void Render(World& world, double t, bool forward);

  virtual bool TargetsAlive(const World& world) const;
  virtual bool Involves(NodeHandle node) const { return target == node; }
  virtual TweenCore* Find(std::uint64_t wanted) { return serial == wanted ? this : nullptr; }
  // Makes the ended core (this one, handed over as `self`) as new and keeps it among the
  // spares of its kind, with what it has grown: the id's buffer, a sequence's list. A
  // sequence hands its tweens back too.
  virtual void Recycle(std::unique_ptr<TweenCore> self, TweenSpares& spares) = 0;

 protected:
  virtual void Begin(World&) {}
  // round: the loop round shown; eased: the eased progress within it, 0..1 (beyond for
  // overshooting curves).
  virtual void Apply(World& world, int round, float eased, bool forward) = 0;
};

inline float Interpolate(float from, float to, float p) { return from + (to - from) * p; }
inline glm::vec3 Interpolate(const glm::vec3& from, const glm::vec3& to, float p) { return from + (to - from) * p; }
inline glm::vec4 Interpolate(const glm::vec4& from, const glm::vec4& to, float p) { return from + (to - from) * p; }
inline glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float p) {
  return glm::normalize(StableSlerp(from, to, p));
}

// A value carried from `from` to `to`: node tweens read `from` off the node when they start
// and write the node, value tweens hand the value to the caller's `update`.
template <typename T>
struct LerpCore final : TweenCore {
  T from{};
  T to{};
  std::function<T(World&)> read;
  std::function<void(World&, const T&)> write;
  // Typed as Tweens::Value takes it (a number by value): a function of another signature would
  // be wrapped, and the wrapper allocated, on every tween.
  std::function<void(std::conditional_t<std::is_arithmetic_v<T>, T, const T&>)> update;

  void Begin(World& world) override {
    if (read) from = read(world);
  }
  void Apply(World& world, int round, float eased, bool) override {
    const float progress = loopType == LoopType::Incremental ? eased + static_cast<float>(round) : eased;
    const T value = Interpolate(from, to, progress);
    if (write) write(world, value);
    if (update) update(value);
  }
  void Recycle(std::unique_ptr<TweenCore> self, TweenSpares& spares) override;
};

// A call placed on a sequence's timeline; it runs when the sequence passes it going forwards.
struct CallbackCore final : TweenCore {
  std::function<void()> callback;

  void Apply(World&, int, float, bool forward) override {
    if (forward && callback) callback();
  }
  void Recycle(std::unique_ptr<TweenCore> self, TweenSpares& spares) override;
};

struct SequenceCore final : TweenCore {
  struct Item {
    double start = 0.0;
    std::unique_ptr<TweenCore> tween;
  };
  std::vector<Item> items;
  double lastStart = 0.0;  // where Join places the next tween
  int round = 0;           // loop round the items show
  double position = 0.0;   // timeline position the items show

  void Add(double start, std::unique_ptr<TweenCore> tween);
  bool TargetsAlive(const World& world) const override;
  bool Involves(NodeHandle node) const override;
  TweenCore* Find(std::uint64_t wanted) override;
  void Recycle(std::unique_ptr<TweenCore> self, TweenSpares& spares) override;

 protected:
  void Apply(World& world, int shownRound, float eased, bool forward) override;

 private:
  void MoveTo(World& world, double to, bool forward);
  void Rewind(World& world);
};

// Ended cores of every kind, made as new and handed out again, so that a tween started in the
// fixed step (a coin's flight to the counter) allocates nothing once as many of its kind have
// played at once as play now.
struct TweenSpares {
  static constexpr std::size_t kIdCapacity = 40;
  std::tuple<std::vector<std::unique_ptr<LerpCore<float>>>, std::vector<std::unique_ptr<LerpCore<glm::vec3>>>,
             std::vector<std::unique_ptr<LerpCore<glm::vec4>>>, std::vector<std::unique_ptr<LerpCore<glm::quat>>>,
             std::vector<std::unique_ptr<CallbackCore>>, std::vector<std::unique_ptr<SequenceCore>>>
      lists;

  template <typename Core>
  std::unique_ptr<Core> Take() {
    auto& list = std::get<std::vector<std::unique_ptr<Core>>>(lists);
    if (list.empty()) {
      // Room for the longest ids, so that a kept core takes any id without growing.
      auto made = std::make_unique<Core>();
      made->id.reserve(kIdCapacity);
      return made;
    }
    std::unique_ptr<Core> core = std::move(list.back());
    list.pop_back();
    return core;
  }

  // Makes sure `count` cores of the kind wait among the spares, with room in the list for
  // `playing` more coming back (the cores of the kind playing now).
  template <typename Core>
  void Keep(std::size_t count, std::size_t playing, std::size_t items = 0);

  // Clears the core and keeps it. Only the id's buffer survives the clearing; whatever else a
  // kind keeps, it takes out before and puts back after.
  template <typename Core>
  void Keep(std::unique_ptr<TweenCore> self) {
    std::unique_ptr<Core> core(static_cast<Core*>(self.release()));
    std::string id = std::move(core->id);
    *core = Core{};
    core->id = std::move(id);
    core->id.clear();
    std::get<std::vector<std::unique_ptr<Core>>>(lists).push_back(std::move(core));
  }
};

template <typename Core>
void TweenSpares::Keep(std::size_t count, std::size_t playing, std::size_t items) {
  auto& list = std::get<std::vector<std::unique_ptr<Core>>>(lists);
  list.reserve(std::max(count, list.size()) + playing);
  while (list.size() < count) {
    auto core = std::make_unique<Core>();
    core->id.reserve(kIdCapacity);
    if constexpr (std::is_same_v<Core, SequenceCore>) core->items.reserve(items);
    list.push_back(std::move(core));
  }
}

template <typename T>
void LerpCore<T>::Recycle(std::unique_ptr<TweenCore> self, TweenSpares& spares) {
  spares.Keep<LerpCore<T>>(std::move(self));
}

inline void CallbackCore::Recycle(std::unique_ptr<TweenCore> self, TweenSpares& spares) {
  spares.Keep<CallbackCore>(std::move(self));
}

}  // namespace orvik
