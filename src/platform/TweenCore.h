#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Easing.h"
#include "platform/NodeHandle.h"
#include "platform/StableMath.h"
#include "platform/Tween.h"

namespace orvik {

class World;

// Deltas arrive as floats and durations are floats: a time this close to an end counts as the
// end, so a tween of a whole number of frames lands on its target in its last frame.
inline constexpr double kTweenTimeTolerance = 1e-5;

// The playing state of one tween or sequence, behind Tweens. Time is measured along the
// tween's span: its delay, then each round of its loops.
struct TweenCore {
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

// A value carried from `from` to `to`. Node tweens read `from` off the node when they start.
template <typename T>
struct LerpCore final : TweenCore {
  T from{};
  T to{};
  std::function<T(World&)> read;
  std::function<void(World&, const T&)> write;

  void Begin(World& world) override {
    if (read) from = read(world);
  }
  void Apply(World& world, int round, float eased, bool) override {
    const float progress = loopType == LoopType::Incremental ? eased + static_cast<float>(round) : eased;
    write(world, Interpolate(from, to, progress));
  }
};

// A call placed on a sequence's timeline; it runs when the sequence passes it going forwards.
struct CallbackCore final : TweenCore {
  std::function<void()> callback;

  void Apply(World&, int, float, bool forward) override {
    if (forward && callback) callback();
  }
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

 protected:
  void Apply(World& world, int shownRound, float eased, bool forward) override;

 private:
  void MoveTo(World& world, double to, bool forward);
  void Rewind(World& world);
};

}  // namespace orvik
