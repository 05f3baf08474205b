#include "platform/Device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace orvik {
namespace {

// splitmix64: spreads any seed, 0 included, over the whole state of the generator.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The two streams get seeds of their own, so that neither is the other shifted by a step.
std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ull);
  return SplitMix(x);
}

constexpr std::uint64_t kRulesStream = 1;
constexpr std::uint64_t kPresentationStream = 2;

struct Streams {
  RandomStream rules{DeriveSeed(0, kRulesStream)};
  RandomStream presentation{DeriveSeed(0, kPresentationStream)};
};

Streams& TheStreams() {
  static Streams streams;
  return streams;
}

// What the local clock reads, as 100-nanosecond ticks since 1970-01-01 00:00 universal time.
enum class ClockMode { Real, Running, Pinned };
ClockMode clockMode = ClockMode::Real;
std::int64_t pinnedTicks = 0;   // Pinned: the reading
std::int64_t offsetTicks = 0;   // Running: added to the real clock
double pinnedFraction = 0.0;    // Pinned: what AdvanceClock moved by less than a tick

std::int64_t RealTicks() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since).count();
}

std::int64_t UniversalTicks() {
  switch (clockMode) {
    case ClockMode::Pinned: return pinnedTicks;
    case ClockMode::Running: return RealTicks() + offsetTicks;
    case ClockMode::Real: break;
  }
  return RealTicks();
}

std::int64_t FloorSeconds(std::int64_t ticks) {
  return ticks >= 0 ? ticks / Device::kTicksPerSecond : -((-ticks + Device::kTicksPerSecond - 1) / Device::kTicksPerSecond);
}

constexpr std::string_view kInstallationIdKey = "InstallationId";

bool IsUsableId(const std::string& id) {
  return id.size() >= 8 && std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::uint64_t FreshEntropy() {
  try {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // A system without an entropy source still needs an id: the clock differs per install.
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return SplitMix(x);
  }
}

}  // namespace

RandomStream::RandomStream(std::uint64_t seed) { Seed(seed); }

void RandomStream::Seed(std::uint64_t seed) {
  for (std::uint64_t& word : state) word = SplitMix(seed);
}

RandomStream::State RandomStream::CurrentState() const { return {state[0], state[1], state[2], state[3]}; }

void RandomStream::SetState(const State& from) {
  for (std::size_t i = 0; i < from.size(); ++i) state[i] = from[i];
}

// xoshiro256**: the upper half of each 64-bit result is the strongest.
std::uint32_t RandomStream::NextU32() {
  const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
  const std::uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return static_cast<std::uint32_t>(result >> 32);
}

std::uint32_t RandomStream::Below(std::uint64_t bound) {
  // Lemire's multiply-and-reject: no modulo bias, and usually a single draw.
  std::uint64_t product = static_cast<std::uint64_t>(NextU32()) * bound;
  if (static_cast<std::uint32_t>(product) < bound) {
    const auto threshold = static_cast<std::uint32_t>((0x100000000ull - bound) % bound);
    while (static_cast<std::uint32_t>(product) < threshold) product = static_cast<std::uint64_t>(NextU32()) * bound;
  }
  return static_cast<std::uint32_t>(product >> 32);
}

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float RandomStream::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : 0.0f;
  // A fraction of 2^24 steps with both ends included. Its product with a float span needs at
  // most 49 bits, so it is exact in double and the sum rounds once whether or not a compiler
  // fuses it into a multiply-add: every CPU gives the same number.
  const double fraction = Below((1u << 24) + 1) / 16777216.0;
  const float span = max - min;
  const double offset = std::isfinite(span) ? fraction * span : fraction * (double(max) - double(min));
  const double value = std::clamp(min + offset, double(std::min(min, max)), double(std::max(min, max)));
  return static_cast<float>(value);
}

float RandomStream::Value() { return static_cast<float>(NextU32() >> 8) / 16777216.0f; }

LocalTime Device::Now() {
  const auto seconds = static_cast<std::time_t>(FloorSeconds(UniversalTicks()));
  std::tm local{};
  localtime_r(&seconds, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min,         local.tm_sec,     local.tm_wday, static_cast<std::int64_t>(seconds)};
}

std::int64_t Device::NowTicks() {
  const std::int64_t universal = UniversalTicks();
  const auto seconds = static_cast<std::time_t>(FloorSeconds(universal));
  std::tm local{};
  localtime_r(&seconds, &local);
  return universal + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond + kTicksAtUnixEpoch;
}

void Device::SetFixedNow(std::int64_t unixSeconds) {
  if (unixSeconds == 0)
    clockMode = ClockMode::Real;
  else
    SetClock(unixSeconds, true);
}

void Device::SetClock(std::int64_t unixSeconds, bool pinned) {
  const std::int64_t ticks = unixSeconds * kTicksPerSecond;
  clockMode = pinned ? ClockMode::Pinned : ClockMode::Running;
  pinnedTicks = ticks;
  pinnedFraction = 0.0;
  offsetTicks = ticks - RealTicks();
}

void Device::AdvanceClock(double seconds) {
  if (clockMode != ClockMode::Pinned || !(seconds > 0.0)) return;
  pinnedFraction += seconds * static_cast<double>(kTicksPerSecond);
  const auto whole = static_cast<std::int64_t>(pinnedFraction);
  pinnedTicks += whole;
  pinnedFraction -= static_cast<double>(whole);
}

void Device::MoveClock(std::int64_t seconds) {
  const std::int64_t ticks = seconds * kTicksPerSecond;
  if (clockMode == ClockMode::Pinned) {
    pinnedTicks += ticks;
    return;
  }
  if (clockMode == ClockMode::Real) offsetTicks = 0;
  clockMode = ClockMode::Running;
  offsetTicks += ticks;
}

RandomStream& Device::Rules() { return TheStreams().rules; }

RandomStream& Device::Presentation() { return TheStreams().presentation; }

void Device::SeedAll(std::uint64_t seed) {
  Rules().Seed(DeriveSeed(seed, kRulesStream));
  Presentation().Seed(DeriveSeed(seed, kPresentationStream));
}

std::string Device::InstallationId() {
  std::string id = Prefs::GetString(kInstallationIdKey);
  if (IsUsableId(id)) return id;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(FreshEntropy()));
  id = text;
  Prefs::SetString(kInstallationIdKey, id);
  // Saved at once: data keyed to this id must never outlive the id itself.
  Prefs::Save();
  Log::Info("Device: made a new installation id");
  return id;
}

}  // namespace orvik
