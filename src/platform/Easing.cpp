/*
 * Turns linear progress into eased progress with closed formulas. EaseAt settles both ends itself,
 * so Curve sees only values strictly between 0 and 1. Many families are written once, as an
 * ease-in lambda, and Out and InOut mirror it into the other two shapes; the elastic curves and
 * some sine ones have direct formulas.
 */
#include "platform/Easing.h"

#include <cmath>
#include <numbers>

namespace orvik {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Sets the depth of the overshoot: back dips to about -0.1 near x = 0.42.
constexpr float kBack = 1.70158f;
// InOut halves what the curve returns. This larger factor dips to about -0.2, so the halved curve
// still overshoots by about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// With t multiplied by 10, one full wave takes 0.3 of the progress.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four arcs of one parabola that meet at the value 1, because n is d squared: at t = 2/d the
// second arc gives 0.25 + 0.75 and the third 0.0625 + 0.9375. The rising offsets make each rebound
// shallower.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Mirrors an ease-in curve into the matching ease-out and ease-in-out curves.
template <typename In>
float Out(In in, float t) {
  return 1.0f - in(1.0f - t);
}
template <typename In>
float InOut(In in, float t) {
  // Both halves meet at 0.5 when in(1) is 1. For quad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Power(float t, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}

float Curve(Ease ease, float t) {
  const auto quad = [](float x) { return Power(x, 2); };
  const auto cubic = [](float x) { return Power(x, 3); };
  const auto quart = [](float x) { return Power(x, 4); };
  const auto quint = [](float x) { return Power(x, 5); };
  const auto sine = [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); };
  const auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f); };
  // x stays within 0 to 1, so the root never gets a negative argument.
  const auto circ = [](float x) { return 1.0f - std::sqrt(1.0f - x * x); };
  const auto back = [](float x) { return (kBack + 1.0f) * x * x * x - kBack * x * x; };
  const auto backInOut = [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); };
  const auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return quad(t);
    case Ease::OutQuad: return Out(quad, t);
    case Ease::InOutQuad: return InOut(quad, t);
    case Ease::InCubic: return cubic(t);
    case Ease::OutCubic: return Out(cubic, t);
    case Ease::InOutCubic: return InOut(cubic, t);
    case Ease::InQuart: return quart(t);
    case Ease::OutQuart: return Out(quart, t);
    case Ease::InOutQuart: return InOut(quart, t);
    case Ease::InQuint: return quint(t);
    case Ease::OutQuint: return Out(quint, t);
    case Ease::InOutQuint: return InOut(quint, t);
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return expo(t);
    case Ease::OutExpo: return Out(expo, t);
    case Ease::InOutExpo: return InOut(expo, t);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return Out(circ, t);
    case Ease::InOutCirc: return InOut(circ, t);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return Out(back, t);
    case Ease::InOutBack: return InOut(backInOut, t);
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(bounce, t);
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic: {
      // The shift of 11.125 puts t = 0.5 a quarter wave below zero, where wave is -1 and both
      // branches give 0.5, so the curve has no jump.
      const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f
                      : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
    }
  }
  // Reached only by a value outside the enumeration, which then moves linearly.
  return t;
}
}  // namespace

// The negated comparison also catches NaN, which gives 0.
float EaseAt(Ease ease, float t) {
  // The standard curves reach their ends only up to rounding (sine, expo, elastic); animations
  // must land exactly on their targets.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

}  // namespace orvik
