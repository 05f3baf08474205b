#include "platform/StableMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvik {
namespace {

constexpr double kPi = 3.141592653589793;

// The arcsine's power series, for |y| <= 0.5, where twenty terms leave an error far below a
// float's last bit.
double SmallAsin(double y) {
  const double square = y * y;
  double term = y;
  double sum = y;
  for (int k = 1; k <= 20; ++k) {
    term *= square * (2 * k - 1) * (2 * k - 1) / ((2.0 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

}  // namespace

float StableAcos(float value) {
  const double x = std::clamp(static_cast<double>(value), -1.0, 1.0);
  double angle;
  if (x > 0.5)
    angle = 2.0 * SmallAsin(std::sqrt((1.0 - x) / 2.0));
  else if (x < -0.5)
    angle = kPi - 2.0 * SmallAsin(std::sqrt((1.0 + x) / 2.0));
  else
    angle = kPi / 2.0 - SmallAsin(x);
  return static_cast<float>(angle);
}

float StableSin(float value) {
  double x = value;
  // Folded into [-pi/2, pi/2], where the sine's series needs a dozen terms.
  x -= 2.0 * kPi * std::nearbyint(x / (2.0 * kPi));
  if (x > kPi / 2.0) x = kPi - x;
  if (x < -kPi / 2.0) x = -kPi - x;
  const double square = x * x;
  double term = x;
  double sum = x;
  for (int k = 1; k <= 12; ++k) {
    term *= -square / ((2.0 * k) * (2 * k + 1));
    sum += term;
  }
  return static_cast<float>(sum);
}

glm::quat StableSlerp(const glm::quat& from, const glm::quat& to, float t) {
  glm::quat target = to;
  float cosTheta = glm::dot(from, to);
  if (cosTheta < 0.0f) {
    target = -to;
    cosTheta = -cosTheta;
  }
  // Nearly the same rotation: the arc is a straight line, and its sine would divide by zero.
  if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon())
    return {glm::mix(from.w, target.w, t), glm::mix(from.x, target.x, t), glm::mix(from.y, target.y, t),
            glm::mix(from.z, target.z, t)};
  const float angle = StableAcos(cosTheta);
  return (StableSin((1.0f - t) * angle) * from + StableSin(t * angle) * target) / StableSin(angle);
}

}  // namespace orvik
