/*
 * Checks the game's random streams, its clock and the id of an installation. Streams are tested
 * with fixed seeds, so even the statistical checks give the same result on each run. Device keeps
 * one stream for race rules and one for presentation, seeded together by SeedAll. The installation
 * id lives in Prefs, whose file sits in the data folder, so its fixture gives each test a folder
 * of its own.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {
// Takes the stream by reference, so each call goes on where the last one stopped.
std::vector<std::uint32_t> Draw(RandomStream& random, int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.NextU32());
  return values;
}
}  // namespace

// Reference values of xoshiro256** seeded through splitmix64, worked out apart from this code:
// a seed must give these numbers on every machine, or saved races stop replaying.
TEST(RandomStream, SeedGivesTheSameSequenceEverywhere) {
  RandomStream zero(0);
  EXPECT_EQ(Draw(zero, 4), (std::vector<std::uint32_t>{0x99ec5f36, 0xbf6e1f78, 0x1a5f849d, 0x6aa594f1}));
  RandomStream other(12345);
  EXPECT_EQ(Draw(other, 4), (std::vector<std::uint32_t>{0xbe6a3637, 0x214aaa06, 0xf69d16de, 0x0c60048c}));
  // Seeding a used stream again must put it in the same state as a new one.
  other.Seed(0);
  EXPECT_EQ(Draw(other, 4), (std::vector<std::uint32_t>{0x99ec5f36, 0xbf6e1f78, 0x1a5f849d, 0x6aa594f1}));
}

TEST(RandomStream, IntegerRangeHitsEveryValueFromMinToBelowMax) {
  struct Case {
    int min, max;
  };
  for (const Case& test : {Case{0, 1}, Case{0, 6}, Case{-3, 0}, Case{-10, -7}, Case{-2, 3}}) {
    RandomStream random(3);
    std::map<int, int> seen;
    // Draws grow with the width of the range so that each value is expected 6000 times. The
    // standard deviation of a count stays under 78, so the tolerance of 400 is more than five of
    // them.
    const int draws = 6000 * (test.max - test.min);
    for (int i = 0; i < draws; ++i) ++seen[random.Range(test.min, test.max)];
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(test.max - test.min)) << test.min << ".." << test.max;
    EXPECT_EQ(seen.begin()->first, test.min);
    EXPECT_EQ(seen.rbegin()->first, test.max - 1);
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 6000, 400) << value;
  }
}

TEST(RandomStream, EmptyOrReversedIntegerRangeGivesMinWithoutDrawing) {
  // Two streams with the same seed: if Range had drawn a number for an empty range, the next
  // numbers of the two would differ. Replays rest on the count of draws.
  RandomStream random(5), untouched(5);
  const std::pair<int, int> cases[] = {{5, 5}, {5, 3}, {-3, -3}, {-1, -8}, {INT_MAX, INT_MIN}};
  for (const auto& [min, max] : cases) EXPECT_EQ(random.Range(min, max), min);
  EXPECT_EQ(random.NextU32(), untouched.NextU32());
}

TEST(RandomStream, WidestIntegerRangeStaysInsideIt) {
  RandomStream random(9);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit an int, so working it out in int would
    // overflow.
    const int value = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(value, INT_MAX);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomStream, FloatRangeStaysBetweenItsEnds) {
  struct Case {
    float min, max;
  };
  // Among the rows are reversed and equal ends, a width that overflows float, and two neighbouring
  // floats with nothing between them.
  const Case cases[] = {{0.0f, 1.0f},    {-18.0f, 18.0f}, {2.0f, -2.0f},        {1.5f, 1.5f},
                        {-1e30f, 1e30f}, {0.001f, 100.0f}, {-FLT_MAX, FLT_MAX}, {1.0f, 1.0000001f}};
  for (const Case& test : cases) {
    RandomStream random(11);
    const float low = std::min(test.min, test.max), high = std::max(test.min, test.max);
    float smallest = high, largest = low;
    for (int i = 0; i < 5000; ++i) {
      const float value = random.Range(test.min, test.max);
      ASSERT_TRUE(value >= low && value <= high) << value << " from " << test.min << ".." << test.max;
      smallest = std::min(smallest, value);
      largest = std::max(largest, value);
    }
    // The draws must come within a hundredth of the width to both ends. FLT_MIN lets the row with
    // equal ends pass, where 0 < 0 would fail. For the neighbouring floats it means that both
    // values must turn up.
    EXPECT_LT(smallest - low, (high - low) * 0.01f + FLT_MIN) << test.min << ".." << test.max;
    EXPECT_LT(high - largest, (high - low) * 0.01f + FLT_MIN) << test.min << ".." << test.max;
  }
}

// When only the upper end is infinite or not a number, the lower end is the answer; when the lower
// end is, the answer is 0.
TEST(RandomStream, FloatRangeWithAnEndThatIsNotANumberGivesAFiniteAnswer) {
  RandomStream random(1);
  EXPECT_EQ(random.Range(2.0f, INFINITY), 2.0f);
  EXPECT_EQ(random.Range(2.0f, NAN), 2.0f);
  EXPECT_EQ(random.Range(NAN, 1.0f), 0.0f);
  EXPECT_EQ(random.Range(-INFINITY, 1.0f), 0.0f);
}

TEST(RandomStream, ValueIsAtLeastZeroAndBelowOne) {
  RandomStream random(13);
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    // The upper bound is strict, and it is easily lost: the largest 32-bit draw turned into a
    // float rounds up to 2^32, which scaled down gives exactly 1.
    ASSERT_LT(value, 1.0f);
    sum += value;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(Device, RulesAndPresentationAreSeededApartAndTogether) {
  Device::SeedAll(42);
  const auto rules = Draw(Device::Rules(), 8);
  Device::SeedAll(42);
  // Presentation draws a hundred numbers here, yet the rules must go on as if it had drawn none.
  Draw(Device::Presentation(), 100);  // camera shake and particles in between
  EXPECT_EQ(Draw(Device::Rules(), 8), rules) << "what is only seen never changes a race";
  Device::SeedAll(42);
  EXPECT_NE(Draw(Device::Presentation(), 8), rules);
  Device::SeedAll(43);
  EXPECT_NE(Draw(Device::Rules(), 8), rules);
}

TEST(Device, PinnedClockGivesTheLocalCalendar) {
  // The calendar is local time, so the zone is fixed to keep the expected hour the same on any
  // machine.
  setenv("TZ", "UTC", 1);
  tzset();
  Device::SetFixedNow(1709210096);  // a leap day
  const LocalTime now = Device::Now();
  // Zero takes the pin off again, and the real clock is checked further down. This comes before
  // the checks so that a failing one cannot leave the clock pinned.
  Device::SetFixedNow(0);
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.hour, 12);
  EXPECT_EQ(now.minute, 34);
  EXPECT_EQ(now.second, 56);
  // A Thursday, so the days count from Sunday as 0.
  EXPECT_EQ(now.dayOfWeek, 4);
  EXPECT_EQ(now.unixSeconds, 1709210096);

  const std::int64_t before = std::time(nullptr);
  const std::int64_t real = Device::Now().unixSeconds;
  EXPECT_GE(real, before);
  EXPECT_LE(real, before + 5);
}

// The folder is set before Prefs are reset, and Prefs are reset again before the folder is let go.
// The folder itself is removed last, since temp outlives the destructor's body.
class InstallationIdTest : public testing::Test {
 protected:
  InstallationIdTest() {
    Files::SetDataFolder(temp.Path());
    Prefs::Reset();
  }
  ~InstallationIdTest() override {
    Prefs::Reset();
    Files::SetDataFolder({});
  }
  test::TempFolder temp;
};

TEST_F(InstallationIdTest, MadeOnceAndKeptAcrossLoads) {
  const std::string id = Device::InstallationId();
  ASSERT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(Device::InstallationId(), id);
  EXPECT_FALSE(Prefs::IsDirty()) << "saved at once";

  // Reset forgets what is in memory and Load reads the file, which stands for a new start of the
  // game.
  Prefs::Reset();
  Prefs::Load();
  EXPECT_EQ(Device::InstallationId(), id);

  Prefs::DeleteAll();
  // Without this save the file would still hold the old id, and the Load below would bring it
  // back.
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reset();
  Prefs::Load();
  EXPECT_NE(Device::InstallationId(), id) << "a new installation gets a new id";
}

// A stored text is replaced unless it passes in full. The one with a space has nine characters and
// "ééééé" has ten bytes in UTF-8, so both are long enough and fail for what they contain.
TEST_F(InstallationIdTest, StoredIdIsKeptOnlyWhenItIsEightAsciiCharactersOrMore) {
  const std::pair<const char*, bool> cases[] = {
      {"abcdefgh", true}, {"A1-b2_C3:d4", true}, {"abcdefg", false},
      {"", false},        {"abc defgh", false},  {"ééééé", false},
  };
  for (const auto& [stored, kept] : cases) {
    Prefs::SetString("InstallationId", stored);
    const std::string id = Device::InstallationId();
    if (kept) {
      EXPECT_EQ(id, stored);
    } else {
      EXPECT_EQ(id.size(), 16u) << stored;
      // The new id must also take the place of the refused one in Prefs, or each call would make
      // another.
      EXPECT_EQ(Prefs::GetString("InstallationId"), id) << stored;
    }
  }
  // As text, the number would have its eight characters, so only its type can rule it out.
  Prefs::SetInt("InstallationId", 12345678);
  EXPECT_EQ(Device::InstallationId().size(), 16u) << "an entry of another type is no id";
}
