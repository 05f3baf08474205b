#include "ui/wheel/WheelSpin.h"

#include <gtest/gtest.h>

#include "data/daily/LuckyWheel.h"
#include "platform/Device.h"

namespace orvik::test {
namespace {

// Spins to the end; the number of steps it took.
int SpinToRest(WheelSpin& spin, int awardId) {
  spin.Start(awardId);
  int steps = 0;
  while (spin.IsRolling() && steps < 100000) {
    spin.Step();
    ++steps;
  }
  return steps;
}

// Whatever the stream draws, the wheel stops exactly on the drawn sector, after speeding up to
// its top speed and slowing down; a sector of weight 0 is never drawn.
TEST(WheelSpinTest, TheWheelComesToRestExactlyOnTheSectorTheWeightedDrawPicked) {
  const std::vector<int> weights{10, 0, 30, 60, 5, 5, 5, 5};
  WheelSpin spin;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    RandomStream random(seed);
    const std::optional<int> awardId = LuckyWheel::CreateAwardId(weights, random);
    ASSERT_TRUE(awardId);
    EXPECT_NE(*awardId, 1) << "seed " << seed;
    const int steps = SpinToRest(spin, *awardId);
    EXPECT_EQ(spin.GetPhase(), WheelSpin::Phase::Done) << "seed " << seed;
    EXPECT_EQ(spin.Angle(), static_cast<float>(*awardId) * LuckyWheel::perAwardAngle) << "seed " << seed;
    EXPECT_GE(steps * WheelSpin::kStep, spin.fWaitTime + spin.fSettleTime) << "seed " << seed;
    EXPECT_LT(steps * WheelSpin::kStep, 15.0f) << "seed " << seed << ": the wheel crawled round";
    spin.Reset();
  }
}

TEST(WheelSpinTest, TheSameSeedDrawsTheSamePrize) {
  const std::vector<int> weights{30, 10, 20, 6, 15, 8, 10, 1};
  RandomStream first(99), second(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(LuckyWheel::CreateAwardId(weights, first), LuckyWheel::CreateAwardId(weights, second));
}

}  // namespace
}  // namespace orvik::test
