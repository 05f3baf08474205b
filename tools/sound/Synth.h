#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// A tiny additive synthesiser for the game's clips: tones with pitch glides, filtered noise,
// a buzzing voice shaped by two formants, all mixed into one mono buffer. A looping buffer
// wraps whatever runs past its end round to its start, so loops have no seam.
class Synth {
 public:
  static constexpr int kRate = 22050;

  enum class Wave { Sine, Triangle, Square, Saw };
  // Pluck fades out over the note; Hold stays level and only eases out at the very end;
  // Steady never changes (the bed of a loop, which must not dip at its seam).
  enum class Shape { Pluck, Hold, Steady };

  struct Tone {
    Wave wave = Wave::Sine;
    float from = 440.0f;  // Hz at the start
    float to = 0.0f;      // Hz at the end; 0 keeps the start pitch
    float volume = 0.5f;
    Shape shape = Shape::Pluck;
    float attack = 0.004f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float tremoloHz = 0.0f;     // amplitude wobble
  };

  struct Noise {
    float volume = 0.5f;
    float cutoffFrom = 4000.0f;  // one-pole low-pass, Hz
    float cutoffTo = 0.0f;       // 0 keeps the start cut-off
    bool highPass = false;       // keep what is above the cut-off instead
    Shape shape = Shape::Pluck;
    float attack = 0.002f;
    float crackle = 0.0f;  // chance per sample of a sharp pop
  };

  Synth(float seconds, bool loop, std::uint32_t seed);

  void Add(const Tone& tone, float start, float duration);
  void Add(const Noise& noise, float start, float duration);
  // A buzzing voice gliding in pitch while its two formants move from one vowel to another.
  void Voice(float start, float duration, float pitchFrom, float pitchTo, float f1From,
             float f2From, float f1To, float f2To, float volume);

  // Makes the clip as loud as Loudness::kTarget. Where that would push a sample past
  // Loudness::kPeakCeiling the peaks are rounded off instead; a silent clip stays silent.
  // False when the clip cannot be brought within Loudness::kTolerance of the target.
  bool Level();
  // 16-bit mono PCM at kRate.
  bool WriteWav(const std::filesystem::path& file) const;
  float Seconds() const { return static_cast<float>(samples.size()) / kRate; }

 private:
  void Mix(int index, float value);
  float Envelope(Shape shape, float attack, float t, float duration) const;
  float NextNoise();

  std::vector<float> samples;
  bool loop;
  std::uint32_t state;
};
