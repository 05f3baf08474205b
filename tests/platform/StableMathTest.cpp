/*
 * Compares StableAcos, StableSin and StableSlerp with the standard library and glm, and pins exact
 * result bits so that processors cannot drift apart. Accuracy is measured in steps between
 * neighbouring floats rather than by a fixed tolerance.
 */
#include "platform/StableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace orvik {
namespace {

// Distance in representable floats: 0 is the same float, 1 the neighbour.
int UlpsApart(float a, float b) {
  const auto ordered = [](float f) {
    const auto bits = std::bit_cast<std::int32_t>(f);
    // Negative floats have bit patterns that grow as the value falls, so they are mirrored to make
    // integer order match float order. -0.0 maps to 0, the same as +0.0. The 64-bit type keeps the
    // subtraction from overflowing.
    return bits < 0 ? std::int64_t{INT32_MIN} - bits : std::int64_t{bits};
  };
  return static_cast<int>(std::llabs(ordered(a) - ordered(b)));
}

TEST(StableMathTest, AcosAndSinAreAsCloseAsTheFloatsAllow) {
  int worstAcos = 0, worstSin = 0;
  for (int i = 0; i <= 200000; ++i) {
    const float x = -1.0f + 2.0f * static_cast<float>(i) / 200000.0f;
    worstAcos = std::max(worstAcos, UlpsApart(StableAcos(x), static_cast<float>(std::acos(double{x}))));
    // Spans -7 to 7, a little over one full turn each way.
    const float angle = -7.0f + 14.0f * static_cast<float>(i) / 200000.0f;
    // Close to a zero crossing floats lie so densely that a tiny absolute error counts as many
    // steps, so those angles are left out.
    if (std::fabs(std::sin(double{angle})) > 1e-3)
      worstSin = std::max(worstSin, UlpsApart(StableSin(angle), static_cast<float>(std::sin(double{angle}))));
  }
  EXPECT_LE(worstAcos, 1);
  EXPECT_LE(worstSin, 1);
  EXPECT_EQ(StableAcos(1.0f), 0.0f);
  EXPECT_EQ(StableAcos(2.0f), 0.0f) << "clamped";
  EXPECT_EQ(StableSin(0.0f), 0.0f);
}

// The bits this machine computes must be the bits every machine computes: the arm64 build
// runs this same table under emulation.
TEST(StableMathTest, GiveTheSameBitsOnEveryProcessor) {
  struct Case {
    float x;
    std::uint32_t acos, sin;
  };
  const Case cases[] = {{0.999999f, 0x3aba9729, 0x3f576a9b}, {0.73f, 0x3f40a229, 0x3f2ab7f8},
                        {-0.31f, 0x3ff16819, 0xbe9c30a5},   {0.0123f, 0x3fc77ccc, 0x3c4984a3}};
  for (const Case& c : cases) {
    // Compared as raw bits, so even the one-step difference allowed above fails here.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(StableAcos(c.x)), c.acos) << c.x;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(StableSin(c.x)), c.sin) << c.x;
  }
}

TEST(StableMathTest, SlerpFollowsTheShorterArcAsGlmDoes) {
  const glm::quat a = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
  const glm::quat b = glm::angleAxis(1.4f, glm::normalize(glm::vec3(0.2f, 1, 0.1f)));
  // 1.1 goes past the end, so extrapolation is compared too.
  for (const float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.1f}) {
    // b and -b are the same rotation, but one of them has a negative dot product with a, which
    // forces the flip to the shorter arc.
    for (const glm::quat& to : {b, -b}) {
      const glm::quat ours = StableSlerp(a, to, t);
      const glm::quat theirs = glm::slerp(a, to, t);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], theirs[i], 2e-6f) << "t " << t << " component " << i;
    }
  }
  // With equal inputs the angle between them is zero, and the usual formula would divide by its
  // sine.
  const glm::quat same = StableSlerp(a, a, 0.5f);
  EXPECT_NEAR(glm::dot(same, a), 1.0f, 1e-6f) << "nearly equal rotations take the straight line";
}

}  // namespace
}  // namespace orvik
