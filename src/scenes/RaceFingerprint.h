#pragma once
#include <cstdint>
#include <string>

class CarManager;

// Folds the exact bits of every car's place, speed and pose, each fixed step, into one number.
// The summary's few rounded figures can agree while the race underneath has drifted by a
// rounding step; this cannot. Two machines that print the same fingerprint ran the same race.
class RaceFingerprint {
 public:
  void AddStep(const CarManager& cars);
  // Sixteen hexadecimal digits.
  std::string Text() const;

 private:
  void Add(float value);

  // 64-bit FNV-1a: small, fast, and the same on every processor.
  std::uint64_t hash = 14695981039346656037ull;
};
