#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvik {

// Bit for bit, so that values that compare equal but are not (0 and -0) are not taken for
// the ones a cached result was made from. Word by word in line: caches of placements ask
// this for every node on every question.
template <typename T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
  constexpr std::size_t kWords = sizeof(T) / sizeof(std::uint32_t);
  std::uint32_t x[kWords], y[kWords];
  std::memcpy(x, &a, sizeof(T));
  std::memcpy(y, &b, sizeof(T));
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < kWords; ++i) differ |= x[i] ^ y[i];
  return differ == 0;
}

}  // namespace orvik
