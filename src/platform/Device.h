#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace orvik {

// A seeded random stream. The same seed gives the same sequence on every machine and
// compiler (the standard library's distributions are not portable, so we do our own).
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 1);
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // An integer in [min, max); when max <= min the answer is min.
  int Range(int min, int max);
  // A float in [min, max], both ends included (between them, also when max < min). An end
  // that is not a finite number gives min, or 0 when min itself is not one.
  float Range(float min, float max);
  // A float in [0, 1).
  float Value();

  // Where the stream stands: a race written down with it draws the same numbers again.
  using State = std::array<std::uint64_t, 4>;
  State CurrentState() const;
  void SetState(const State& state);

 private:
  // An unbiased integer in [0, bound), for bound <= 2^32.
  std::uint32_t Below(std::uint64_t bound);

  std::uint64_t state[4];
};

// The local wall clock, for calendar rules only (daily rewards, stamina); the race never reads it.
struct LocalTime {
  int year, month, day, hour, minute, second;
  int dayOfWeek;  // 0 = Sunday
  std::int64_t unixSeconds;
};

class Device {
 public:
  // One second in the 100-nanosecond ticks the profile keeps recovery times in.
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  // NowTicks at 1970-01-01 00:00 local time: 719162 days after 0001-01-01.
  static constexpr std::int64_t kTicksAtUnixEpoch = 719162LL * 86400 * kTicksPerSecond;

  static LocalTime Now();
  // The local clock in 100-nanosecond ticks counted from 0001-01-01 00:00 local time.
  static std::int64_t NowTicks();

  // Tests and tools pin the clock; 0 gives the real clock back.
  static void SetFixedNow(std::int64_t unixSeconds);
  // Sets the clock to `unixSeconds`. A running clock goes on from there at the real clock's
  // pace, as a phone whose owner set its time does; a pinned one moves only by AdvanceClock, so
  // a headless run or a test sees the same days whatever the machine's clock says.
  static void SetClock(std::int64_t unixSeconds, bool pinned);
  // Moves a pinned clock on (the headless backend does, by each frame's time); the real and a
  // running clock ignore it.
  static void AdvanceClock(double seconds);
  // Turns the clock forwards (or, negative, backwards) by `seconds`, whatever it is: a pinned
  // clock keeps still from its new reading, the real one becomes a running clock. A script does
  // it, as a player who changes the system time.
  static void MoveClock(std::int64_t seconds);

  // The rules stream (seeded per race) and the presentation stream (camera shake, particles),
  // kept apart so that what is only seen never changes a race.
  static RandomStream& Rules();
  static RandomStream& Presentation();
  static void SeedAll(std::uint64_t seed);

  // This installation's identifier: at least 8 ASCII characters, made once and kept in the
  // preferences store.
  static std::string InstallationId();
};

}  // namespace orvik
