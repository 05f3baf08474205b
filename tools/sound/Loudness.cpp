/*
 * Measures how loud a clip sounds and reads clips back from WAV files. Of runs the samples in
 * order through two filters, squares them, and turns the mean of the loudest window into LUFS.
 * Peak looks at the raw samples instead, with no filter or window. ReadWav walks the chunks of a
 * file and hands over samples and rate in the form Of takes.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace Loudness {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWindowSeconds = 0.4;
constexpr double kHopSeconds = 0.01;

struct Biquad {
  // Already divided by a0, and in the order the designers' brace lists fill them; the history
  // below starts at zero.
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Each call depends on the last two inputs and outputs, so samples must arrive in order and each
  // clip needs fresh filters.
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K weighting, designed for any rate from their analogue prototypes:
// a high shelf of +4 dB that models the head, then a high pass that ignores rumble.
Biquad HighShelf(int rate) {
  const double gain = 3.999843853973347, q = 0.7071752369554196, centre = 1681.974450955533;
  // Dividing by 40 rather than 20 gives the square root of the shelf's gain: about 1.26 here,
  // whose square, 1.58, is 4 dB.
  const double a = std::pow(10.0, gain / 40.0), w = 2.0 * kPi * centre / rate;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), s = 2.0 * std::sqrt(a) * alpha;
  const double a0 = (a + 1) - (a - 1) * c + s;
  return {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
          a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
          ((a + 1) - (a - 1) * c - s) / a0};
}

Biquad HighPass(int rate) {
  const double q = 0.5003270373238773, centre = 38.13547087602444;
  const double w = 2.0 * kPi * centre / rate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// The caller must make sure the bytes exist. 44 AC (hex) reads as AC44, 44100; the unsigned cast
// keeps a byte above 7F from spreading its sign.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

float Of(const std::vector<float>& samples, int rate) {
  Biquad shelf = HighShelf(rate), pass = HighPass(rate);
  std::vector<double> squares(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double weighted = pass.Run(shelf.Run(samples[i]));
    squares[i] = weighted * weighted;
  }
  // Running sums make every window one subtraction.
  std::vector<double> sums(squares.size() + 1, 0.0);
  // Squares 1, 4, 9 give sums 0, 1, 5, 14, so the last two add up to 14 - 1 = 13.
  for (std::size_t i = 0; i < squares.size(); ++i) sums[i + 1] = sums[i] + squares[i];
  const std::size_t window = static_cast<std::size_t>(kWindowSeconds * rate);
  // At 44100 Hz the window is 17640 samples and the hop 441; a hop of at least 1 keeps the loop
  // moving.
  const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(kHopSeconds * rate));
  double loudest = 0.0;
  for (std::size_t start = 0;; start += hop) {
    const std::size_t end = std::min(start + window, squares.size());
    // Dividing by the full window counts the missing part of a short clip as silence.
    loudest = std::max(loudest, (sums[end] - sums[start]) / static_cast<double>(window));
    // Stopping at the first window to reach the end keeps start within the sums; an empty clip
    // stops on the first pass.
    if (end == squares.size()) break;
  }
  // The floor keeps log10 away from zero. A mean square of 0.01 gives -20.691.
  return loudest > 1e-20 ? static_cast<float>(-0.691 + 10.0 * std::log10(loudest)) : kSilence;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// A file that cannot be opened reads as empty and fails the size check. The rate may be
// overwritten even when nothing is returned.
std::optional<std::vector<float>> ReadWav(const std::filesystem::path& file, int& rate) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  bool monoSixteenBit = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = LittleEndian(bytes, at + 4, 4);
    if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 24 <= bytes.size()) {
      // Plain PCM, one channel, 16 bits; the format chunk has to come before the data.
      monoSixteenBit = LittleEndian(bytes, at + 8, 2) == 1 && LittleEndian(bytes, at + 10, 2) == 1 &&
                       LittleEndian(bytes, at + 22, 2) == 16;
      rate = static_cast<int>(LittleEndian(bytes, at + 12, 4));
    }
    if (bytes.compare(at, 4, "data") == 0) {
      if (!monoSixteenBit || rate <= 0) return std::nullopt;
      // A size larger than the file is cut to the bytes present, and an odd last byte is dropped.
      const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
      std::vector<float> samples(count);
      for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(LittleEndian(bytes, at + 8 + 2 * i, 2)) / 32768.0f;
      return samples;
    }
    // Chunks are padded to even length: a size of 5 moves on by 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace Loudness
