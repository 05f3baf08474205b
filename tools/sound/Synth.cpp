/*
 * Builds a mono clip by adding layers of sound, then can level it and write it as a WAV file. The
 * two Add methods and Voice work alike: they turn seconds into sample positions, compute a value
 * per sample and hand it to Mix, which adds it to what is already there, so layers may overlap.
 * Noise layers share one generator state, so their order changes the result. Level measures the
 * whole buffer and therefore belongs after the last layer and before WriteWav.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "Loudness.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Phase counts cycles, not radians, and only its fraction matters: 2.25 gives the same value as
// 0.25.
float Oscillator(Synth::Wave wave, float phase) {
  const float p = phase - std::floor(phase);
  switch (wave) {
    case Synth::Wave::Sine: return std::sin(kTwoPi * p);
    case Synth::Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Synth::Wave::Square: return p < 0.5f ? 0.7f : -0.7f;
    case Synth::Wave::Saw: return 2.0f * p - 1.0f;
  }
  return 0.0f;
}

// A resonant band-pass (biquad, constant peak gain) whose centre may move every sample.
struct BandPass {
  // The last two inputs and outputs. They belong to one signal, so two filters running side by
  // side need a BandPass each.
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  float Run(float x, float centre, float q) {
    // The coefficients are worked out afresh per sample, which is what lets the centre move while
    // the history carries on.
    const float w = kTwoPi * centre / Synth::kRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    const float y = (alpha * x - alpha * x2 + 2.0f * std::cos(w) * y1 - (1.0f - alpha) * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

// At least one sample is kept even for zero seconds, so the modulo in Mix never divides by zero. A
// seed of 0 becomes 1 because the shifts and xors in NextNoise would stay at zero for good.
Synth::Synth(float seconds, bool loop, std::uint32_t seed)
    : samples(static_cast<std::size_t>(std::max(1.0f, seconds * kRate)), 0.0f),
      loop(loop),
      state(seed ? seed : 1u) {}

void Synth::Mix(int index, float value) {
  const int count = static_cast<int>(samples.size());
  // The second modulo brings negative positions back into range: with 100 samples, -1 becomes 99.
  // Without looping, whatever lies outside the buffer is dropped.
  if (loop) index = ((index % count) + count) % count;
  if (index >= 0 && index < count) samples[index] += value;
}

float Synth::Envelope(Shape shape, float attack, float t, float duration) const {
  // Steady returns before the attack is looked at, so attack has no effect on it.
  if (shape == Shape::Steady) return 1.0f;
  const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
  const float x = std::clamp(t / duration, 0.0f, 1.0f);
  if (shape == Shape::Pluck) return rise * (1.0f - x) * (1.0f - x);
  // The release takes 0.03 s or a fifth of the note, whichever is shorter: a note of 0.1 s eases
  // out over 0.02 s.
  const float release = std::min(0.03f, duration * 0.2f);
  return rise * std::clamp((duration - t) / release, 0.0f, 1.0f);
}

// A xorshift generator: the same seed and the same calls give the same noise. The result is scaled
// to -1..1.
float Synth::NextNoise() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Tone& tone, float start, float duration) {
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>(duration * kRate);
  const float to = tone.to > 0.0f ? tone.to : tone.from;
  float phase = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float x = t / duration;
    // Glide in equal musical steps rather than in Hz, which sounds even to the ear.
    float pitch = tone.from * std::pow(to / tone.from, x);
    if (tone.vibratoDepth > 0.0f)
      pitch *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    // Summing the phase step by step keeps the wave continuous while the pitch changes; phase
    // taken as pitch times t would jump about.
    phase += pitch / kRate;
    float value = Oscillator(tone.wave, phase) * tone.volume;
    // The tremolo factor swings between 0.2 and 1.0, so it never silences the tone or flips its
    // sign.
    if (tone.tremoloHz > 0.0f) value *= 0.6f + 0.4f * std::sin(kTwoPi * tone.tremoloHz * t);
    Mix(first + i, value * Envelope(tone.shape, tone.attack, t, duration));
  }
}

void Synth::Add(const Noise& noise, float start, float duration) {
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>(duration * kRate);
  const float to = noise.cutoffTo > 0.0f ? noise.cutoffTo : noise.cutoffFrom;
  float low = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = noise.cutoffFrom * std::pow(to / noise.cutoffFrom, t / duration);
    // The share of the gap to the input closed per sample: about 0.68 at 4000 Hz, less for lower
    // cut-offs.
    const float k = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    float white = NextNoise();
    // The second random draw happens only when crackle is on, so switching it on also changes the
    // noise that follows.
    if (noise.crackle > 0.0f && (NextNoise() * 0.5f + 0.5f) < noise.crackle) white *= 6.0f;
    low += k * (white - low);
    const float value = noise.highPass ? white - low : low;
    Mix(first + i, value * noise.volume * Envelope(noise.shape, noise.attack, t, duration));
  }
}

void Synth::Voice(float start, float duration, float pitchFrom, float pitchTo, float f1From,
                  float f2From, float f1To, float f2To, float volume) {
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>(duration * kRate);
  BandPass low, high;
  float phase = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float x = t / duration;
    const float pitch = pitchFrom * std::pow(pitchTo / pitchFrom, x) *
                        (1.0f + 0.015f * std::sin(kTwoPi * 5.5f * t));
    phase += pitch / kRate;
    const float buzz = Oscillator(Wave::Saw, phase);
    const float f1 = f1From + (f1To - f1From) * x;
    const float f2 = f2From + (f2To - f2From) * x;
    const float value = low.Run(buzz, f1, 6.0f) + 0.6f * high.Run(buzz, f2, 8.0f);
    // Rises over 0.02 s and falls over the last 0.06 s. The two are multiplied, so a voice of 0.05
    // s gets no higher than half level.
    const float envelope = std::min(1.0f, t / 0.02f) * std::min(1.0f, (duration - t) / 0.06f);
    Mix(first + i, value * volume * 3.0f * envelope);
  }
}

bool Synth::Level() {
  // Rounding peaks off takes a little loudness away, so a few passes close in on the target.
  constexpr int kPasses = 12;
  constexpr float kKnee = 0.5f * Loudness::kPeakCeiling;
  for (int pass = 0; pass < kPasses; ++pass) {
    const float loudness = Loudness::Of(samples, kRate);
    if (loudness <= Loudness::kSilence) return true;
    const float missing = Loudness::kTarget - loudness;
    if (std::fabs(missing) < 0.05f) break;
    // Turns decibels into a factor: 6 dB missing gives a gain of about 2.
    const float gain = std::pow(10.0f, missing / 20.0f);
    for (float& s : samples) s *= gain;
    if (Loudness::Peak(samples) <= Loudness::kPeakCeiling) continue;
    // Above the knee the curve bends smoothly towards the ceiling and never reaches it.
    for (float& s : samples) {
      const float size = std::fabs(s);
      if (size <= kKnee) continue;
      const float room = Loudness::kPeakCeiling - kKnee;
      // The curve leaves the knee with slope 1, so there is no kink. A sample at 1.5 times the
      // ceiling lands at about 0.98 of it.
      s = std::copysign(kKnee + room * std::tanh((size - kKnee) / room), s);
    }
  }
  // Measured again because the loop may run out of passes before it gets close enough.
  return std::fabs(Loudness::Of(samples, kRate) - Loudness::kTarget) <= Loudness::kTolerance;
}

bool Synth::WriteWav(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: 44 header bytes less 8 is 36, plus the samples.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, 1, 2);  // mono
  PutLittleEndian(out, kRate, 4);
  PutLittleEndian(out, kRate * 2, 4);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping comes first, since a value beyond full scale would not fit into 16 bits.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  return static_cast<bool>(out);
}
