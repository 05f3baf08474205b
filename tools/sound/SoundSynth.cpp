// Writes every clip of the game into resources/Sound/ as a small mono WAV: the effects, the
// numbered pick-up sequences, the voices and the two music loops. Everything is synthesised
// here from tones and noise, so the clips are our own and the same on every run, and every
// clip is levelled to the same loudness (Loudness.h).
//
//   orvik-sound-synth [resource folder]
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "Loudness.h"
#include "Music.h"
#include "Synth.h"
#include "ui/sound/SoundClips.h"

namespace {

using Wave = Synth::Wave;
using Shape = Synth::Shape;
using Tone = Synth::Tone;
using Noise = Synth::Noise;

// Accepts fractions and offsets added to a note: 69 is 440 Hz, and adding 12 doubles it.
float Hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// How to make one clip: main builds a Synth of this length, loop flag and its own seed, then calls
// draw on it once. What draw adds is timed in seconds from the clip's start, so length and timings
// must be changed together.
struct Recipe {
  float seconds;
  std::function<void(Synth&)> draw;
  bool loop = false;
};

// The characters: a speaking pitch, a vowel colour and a key of their own.
struct Character {
  const char* name;
  float pitch;
  float brightness;  // moves the formants up or down
  float key;         // MIDI note of the jingle's root
};
// The order matters: Recipes refers to the first five by index. The last two get a voice and a
// Show clip but no Skill or Change.
const Character kCharacters[] = {
    {"Tobi", 190, 1.10f, 67}, {"Brix", 95, 0.85f, 55},  {"Otto", 140, 1.0f, 60},
    {"Rook", 120, 0.95f, 62}, {"Mira", 270, 1.20f, 72}, {"Referee", 150, 1.0f, 64},
    {"Mechanic", 110, 0.9f, 57}};

// Sets wave, pitch and volume; shape, attack and the rest stay at Tone's defaults.
void Blip(Synth& s, float start, float hz, float length, float volume, Wave wave = Wave::Sine) {
  s.Add(Tone{.wave = wave, .from = hz, .volume = volume}, start, length);
}

// Steps are semitones above the root. Each note gets a quieter sine an octave higher that lasts
// 70% as long. Notes start gap seconds apart, so the last ends at start + (count - 1) * gap +
// length: five notes 0.05 apart and 0.3 long need 0.5 seconds. A gap of 0 stacks them into a
// chord.
void Arpeggio(Synth& s, float start, float root, std::initializer_list<float> steps, float gap,
              float length, Wave wave = Wave::Triangle) {
  float t = start;
  for (float step : steps) {
    Blip(s, t, Hz(root + step), length, 0.45f, wave);
    Blip(s, t, Hz(root + step + 12), length * 0.7f, 0.15f);
    t += gap;
  }
}

// Falling noise over a sinking low tone. The weight scales where both begin but not where they
// end: 1.5 starts the noise at 3750 and the tone at 135 Hz, so a larger weight sounds sharper, not
// longer.
void Boom(Synth& s, float start, float length, float weight) {
  s.Add(Noise{.volume = 0.9f, .cutoffFrom = 2500 * weight, .cutoffTo = 120}, start, length);
  s.Add(Tone{.from = 90 * weight, .to = 30, .volume = 0.8f}, start, length * 0.8f);
}

// The attack is 40% of the length, so the noise swells instead of striking: 0.28 seconds for a
// length of 0.7.
void Whoosh(Synth& s, float start, float length, float from, float to, float volume = 0.6f) {
  s.Add(Noise{.volume = volume, .cutoffFrom = from, .cutoffTo = to, .shape = Shape::Hold,
              .attack = length * 0.4f},
        start, length);
}

void Speak(Synth& s, const Character& c, float start, float lift) {
  const float p = c.pitch * lift, b = c.brightness;
  s.Voice(start, 0.17f, p, p * 1.15f, 480 * b, 1900 * b, 700 * b, 1700 * b, 0.5f);
  s.Voice(start + 0.2f, 0.3f, p * 1.25f, p * 0.9f, 750 * b, 1250 * b, 650 * b, 1050 * b, 0.5f);
}

// The pitch is rounded to an even number of cycles per clip because the square layer runs at half
// of it: 95 Hz over one second would become 96, and the half 48. The last argument is the volume
// of the noise.
void Engine(Synth& s, float hz, float rough) {
  // Whole cycles of every layer in the loop, so it repeats without a click.
  const float f = 2.0f * std::round(hz * s.Seconds() / 2.0f) / s.Seconds();
  // The tremolo is close to an eighth of the pitch but rounded to whole cycles as well: for 90 Hz
  // in one second, 11.25 becomes 11.
  s.Add(Tone{.wave = Wave::Saw, .from = f, .volume = 0.45f, .shape = Shape::Steady,
             .tremoloHz = std::round(f / 8.0f * s.Seconds()) / s.Seconds()},
        0, s.Seconds());
  s.Add(Tone{.wave = Wave::Square, .from = f / 2, .volume = 0.3f, .shape = Shape::Steady},
        0, s.Seconds());
  s.Add(Noise{.volume = rough, .cutoffFrom = 600, .shape = Shape::Steady}, 0, s.Seconds());
}

// Builds the table that main looks clips up in by id. Lines that copy one entry to another must
// come after the entry they copy: reading a missing key would insert a recipe of no length with an
// empty draw, and calling that throws.
std::map<std::string, Recipe> Recipes() {
  std::map<std::string, Recipe> r;
  r["ButtonClick"] = {0.06f, [](Synth& s) { Blip(s, 0, 1250, 0.05f, 0.6f); }};
  r["CloseBtClick"] = {0.08f, [](Synth& s) {
    s.Add(Tone{.from = 800, .to = 480, .volume = 0.6f}, 0, 0.07f);
  }};
  r["Turnplate"] = {0.04f, [](Synth& s) {
    s.Add(Noise{.volume = 0.7f, .cutoffFrom = 5000, .highPass = true}, 0, 0.02f);
    Blip(s, 0, 2200, 0.03f, 0.3f);
  }};
  // Adds no sound, but the function must be there because main calls the draw of each recipe it
  // finds.
  r["Null"] = {0.05f, [](Synth&) {}};

  for (const Character& c : kCharacters) {
    const std::string name = c.name;
    r[name] = {0.55f, [c](Synth& s) { Speak(s, c, 0, 1.0f); }};
    // The jingle's last note starts at 0.18 and ends at 0.38, so the voice at 0.32 comes in over
    // its tail and finishes at 0.82.
    r[name + "Show"] = {0.9f, [c](Synth& s) {
      Arpeggio(s, 0, c.key, {0, 4, 7}, 0.09f, 0.2f);
      Speak(s, c, 0.32f, 1.1f);
    }};
  }
  // Skills and transformations of the five racers, each in its own colour.
  const std::map<std::string, int> racers = {
      {"Tobi", 0}, {"Brix", 1}, {"Otto", 2}, {"Rook", 3}, {"Mira", 4}};
  // The map iterates in name order, not in the order written, so the index travels with the name.
  for (const auto& [name, index] : racers) {
    const Character& c = kCharacters[index];
    // The tone glides up two octaves around the key, 60 to 84 for a key of 72. The two closing
    // notes start at 0.45 and end at 0.78, just inside the clip.
    r["Skill" + name] = {0.8f, [c, index](Synth& s) {
      // Indexed like the first five characters, so a new racer needs an entry here too.
      const Wave waves[] = {Wave::Triangle, Wave::Saw, Wave::Square, Wave::Square, Wave::Sine};
      s.Add(Tone{.wave = waves[index], .from = Hz(c.key - 12), .to = Hz(c.key + 12),
                 .volume = 0.4f, .vibratoHz = 9, .vibratoDepth = 0.03f},
            0, 0.6f);
      Whoosh(s, 0.1f, 0.6f, 400, 5000, 0.4f);
      Arpeggio(s, 0.45f, c.key + 12, {0, 7}, 0.08f, 0.25f, Wave::Sine);
    }};
    // A pulsing climb of two octaves up to the key lasts until 0.6, then two hits follow at 0.62
    // and 0.78.
    r["Change" + name] = {1.0f, [c](Synth& s) {
      s.Add(Tone{.wave = Wave::Square, .from = Hz(c.key - 24), .to = Hz(c.key), .volume = 0.35f,
                 .shape = Shape::Hold, .tremoloHz = 14},
            0, 0.6f);
      for (float t : {0.62f, 0.78f}) {
        s.Add(Noise{.volume = 0.6f, .cutoffFrom = 3000, .cutoffTo = 500}, t, 0.12f);
        Blip(s, t, Hz(c.key + 7), 0.15f, 0.3f, Wave::Square);
      }
    }};
  }

  for (const char* line : {"Fly", "SecondJump", "Exert"}) {
    // Joins each line with each suffix to form ids such as FlyMale; the plain ids without suffix
    // have recipes of their own below.
    for (const auto& [suffix, pitch] : {std::pair{"Male", 120.0f}, std::pair{"Female", 250.0f}}) {
      const std::string id = std::string(line) + suffix;
      const bool effort = std::string(line) == "Exert";
      // Exert is a short voice that falls, the others a longer one that rises and has a whoosh
      // behind it. At a pitch of 120 both start at 156 Hz; the first ends at 132, the others at
      // 192.
      r[id] = {0.5f, [pitch, effort](Synth& s) {
        s.Voice(0, effort ? 0.2f : 0.4f, pitch * 1.3f, pitch * (effort ? 1.1f : 1.6f), 650, 1150,
                800, 1300, 0.5f);
        if (!effort) Whoosh(s, 0, 0.45f, 600, 3000, 0.3f);
      }};
    }
  }
  r["Fly"] = {0.5f, [](Synth& s) { Whoosh(s, 0, 0.45f, 500, 4000); }};
  r["SecondJump"] = {0.35f, [](Synth& s) {
    s.Add(Tone{.from = 300, .to = 900, .volume = 0.5f}, 0, 0.3f);
  }};
  r["Exert"] = {0.25f, [](Synth& s) { s.Voice(0, 0.2f, 150, 130, 600, 1100, 700, 1200, 0.5f); }};
  r["Jump"] = {0.3f, [](Synth& s) {
    s.Add(Tone{.from = 200, .to = 650, .volume = 0.55f, .vibratoHz = 18, .vibratoDepth = 0.04f},
          0, 0.28f);
  }};

  // Pick-ups: the coin sequence climbs a major scale, the prop sequence a brighter arpeggio.
  const float scale[] = {0, 2, 4, 5, 7, 9, 11};
  // Past the seventh step the scale starts again an octave up: step 8 is 2 + 12 = 14 semitones. It
  // holds scale by reference, so the recipes store the finished note and not this function.
  auto scaleStep = [&](int i) { return scale[i % 7] + 12.0f * static_cast<float>(i / 7); };
  // The upper bound is included, so there is one clip more than the quantity, counting Get0. The
  // power loop below stops before its quantity.
  for (int i = 0; i <= SoundClips::kCoinSoundQuantity; ++i) {
    const float note = 76 + scaleStep(i);
    // A very short square note leads into a longer sine five semitones up: Get0 goes from 76 to
    // 81, which is 880 Hz.
    r["Get" + std::to_string(i)] = {0.22f, [note](Synth& s) {
      Blip(s, 0, Hz(note), 0.06f, 0.4f, Wave::Square);
      Blip(s, 0.05f, Hz(note + 5), 0.16f, 0.5f);
    }};
  }
  r["Get"] = r["Get0"];
  // Step 4 of the scale is 7 semitones, so this is the pick-up sound on note 83.
  r["GetCoin"] = r["Get4"];
  for (int i = 0; i < SoundClips::kPowerSoundQuantity; ++i) {
    // Each clip in the sequence starts a whole tone above the one before: number 3 has its root at
    // 68.
    const float root = 62 + 2.0f * static_cast<float>(i);
    r["GetPower" + std::to_string(i)] = {0.35f, [root](Synth& s) {
      Arpeggio(s, 0, root, {0, 4, 7, 12}, 0.05f, 0.15f, Wave::Square);
    }};
  }
  r["GetPower"] = r["GetPower0"];
  r["GetScore"] = {0.3f, [](Synth& s) { Arpeggio(s, 0, 84, {0, 7}, 0.07f, 0.2f, Wave::Sine); }};
  r["GetExp"] = {0.35f, [](Synth& s) { Arpeggio(s, 0, 79, {0, 4, 9}, 0.06f, 0.2f, Wave::Sine); }};
  // The two pitches are 3:2 apart, a fifth, and the higher one dies first.
  r["CoinCollision"] = {0.3f, [](Synth& s) {
    Blip(s, 0, 2600, 0.25f, 0.4f);
    Blip(s, 0, 3900, 0.15f, 0.2f);
  }};
  // A click of noise first, then two notes a fifth apart that begin together as the click ends.
  r["CashMachine"] = {0.7f, [](Synth& s) {
    s.Add(Noise{.volume = 0.5f, .cutoffFrom = 6000, .highPass = true}, 0, 0.08f);
    Blip(s, 0.08f, Hz(88), 0.5f, 0.4f);
    Blip(s, 0.08f, Hz(95), 0.5f, 0.3f);
  }};
  r["Star"] = {0.6f, [](Synth& s) { Arpeggio(s, 0, 84, {0, 4, 7, 12, 16}, 0.05f, 0.3f, Wave::Sine); }};
  r["CommonGift"] = {0.8f, [](Synth& s) {
    Arpeggio(s, 0, 72, {0, 4, 7, 12}, 0.08f, 0.3f);
    Arpeggio(s, 0.35f, 84, {0, 7, 12}, 0.06f, 0.35f, Wave::Sine);
  }};
  r["IndoorDoctor"] = {0.8f, [](Synth& s) {
    s.Add(Tone{.from = Hz(76), .volume = 0.4f, .vibratoHz = 6, .vibratoDepth = 0.01f}, 0, 0.7f);
    Blip(s, 0.15f, Hz(83), 0.6f, 0.3f);
  }};

  // Upgrades and results.
  r["UpgredeUi"] = {0.5f, [](Synth& s) { Arpeggio(s, 0, 67, {0, 4, 7, 12}, 0.07f, 0.2f); }};
  // The noise hit starts exactly where the rising tone stops, so both 0.45 values must change
  // together.
  r["UpgradeJijia"] = {0.7f, [](Synth& s) {
    s.Add(Tone{.wave = Wave::Saw, .from = 120, .to = 480, .volume = 0.35f, .shape = Shape::Hold},
          0, 0.45f);
    s.Add(Noise{.volume = 0.7f, .cutoffFrom = 2500, .cutoffTo = 300}, 0.45f, 0.2f);
  }};
  r["UpgredeMidLevel"] = {0.9f, [](Synth& s) {
    Arpeggio(s, 0, 67, {0, 4, 7, 12, 16, 19}, 0.07f, 0.3f);
  }};
  // Three notes 0.12 apart lead up to 0.36, the time a fourth would start, where a major chord on
  // 72 takes over and holds until 1.26.
  r["UpgredeMaxLevel"] = {1.4f, [](Synth& s) {
    Arpeggio(s, 0, 60, {0, 4, 7}, 0.12f, 0.2f, Wave::Square);
    s.Add(Tone{.wave = Wave::Square, .from = Hz(72), .volume = 0.3f, .shape = Shape::Hold,
               .vibratoHz = 6, .vibratoDepth = 0.01f},
          0.36f, 0.9f);
    s.Add(Tone{.from = Hz(76), .volume = 0.3f, .shape = Shape::Hold}, 0.36f, 0.9f);
    s.Add(Tone{.from = Hz(79), .volume = 0.3f, .shape = Shape::Hold}, 0.36f, 0.9f);
  }};
  // Copies the recipe as it is now; a later change to the source entry would not reach this one.
  r["Win"] = r["UpgredeMaxLevel"];
  r["CompleteLevel"] = {1.2f, [](Synth& s) {
    Arpeggio(s, 0, 65, {0, 4, 7, 12}, 0.1f, 0.25f, Wave::Square);
    // With no gap the three notes start together, a chord over the end of the run before it.
    Arpeggio(s, 0.45f, 72, {0, 4, 7}, 0.0f, 0.7f);
  }};
  // Three notes fall by semitones, 0.3 apart, and leave t at 0.9. The last slide runs on from
  // there for 0.4 and so ends with the clip at 1.3.
  r["Lose"] = {1.3f, [](Synth& s) {
    float t = 0;
    for (float note : {62.0f, 61.0f, 60.0f}) {
      s.Add(Tone{.wave = Wave::Saw, .from = Hz(note), .volume = 0.3f, .shape = Shape::Hold}, t,
            0.28f);
      t += 0.3f;
    }
    s.Add(Tone{.wave = Wave::Saw, .from = Hz(59), .to = Hz(57), .volume = 0.3f,
               .shape = Shape::Hold, .vibratoHz = 5, .vibratoDepth = 0.02f},
          t, 0.4f);
  }};
  r["TalivenDeath"] = {1.1f, [](Synth& s) {
    s.Add(Tone{.wave = Wave::Triangle, .from = Hz(67), .to = Hz(55), .volume = 0.4f,
               .shape = Shape::Hold, .vibratoHz = 6, .vibratoDepth = 0.03f},
          0, 0.9f);
    Whoosh(s, 0.05f, 0.8f, 3000, 300, 0.25f);
  }};
  r["WinCheer"] = {1.5f, [](Synth& s) {
    s.Add(Noise{.volume = 0.6f, .cutoffFrom = 1500, .cutoffTo = 2500, .shape = Shape::Hold,
                .attack = 0.3f},
          0, 1.5f);
    // Overlapping noise and shouts: one starts each 0.17 seconds, and each is pitched higher than
    // the last because its pitch grows with its start time, from 250 Hz at 0.1.
    for (float t = 0.1f; t < 1.2f; t += 0.17f)
      s.Voice(t, 0.15f, 220 + 300 * t, 260 + 300 * t, 700, 1200, 800, 1400, 0.15f);
  }};

  // Race start and laps.
  r["CountDown"] = {0.25f, [](Synth& s) {
    s.Add(Tone{.wave = Wave::Square, .from = 880, .volume = 0.4f, .shape = Shape::Hold}, 0, 0.18f);
  }};
  // An octave above CountDown and held much longer, so it stands out from the counts before it.
  r["StartGo"] = {0.6f, [](Synth& s) {
    s.Add(Tone{.wave = Wave::Square, .from = 1760, .volume = 0.4f, .shape = Shape::Hold}, 0, 0.5f);
  }};
  // The same stroke twice, each with a quiet octave above; the second is held longer.
  r["LastLap"] = {0.9f, [](Synth& s) {
    Blip(s, 0, Hz(81), 0.4f, 0.5f);
    Blip(s, 0, Hz(93), 0.3f, 0.2f);
    Blip(s, 0.35f, Hz(81), 0.5f, 0.5f);
    Blip(s, 0.35f, Hz(93), 0.4f, 0.2f);
  }};
  r["Warming"] = {0.7f, [](Synth& s) {
    for (float t : {0.0f, 0.35f})
      s.Add(Tone{.wave = Wave::Square, .from = 1300, .to = 900, .volume = 0.35f}, t, 0.3f);
  }};

  // Engines and driving. The kart's engine sound plays the three loops at the speed its revs
  // ask for, knowing them to run at 90, 150 and 190 cycles a second.
  r["Engine_Middle"] = {1.0f, [](Synth& s) { Engine(s, 90, 0.15f); }, true};
  r["Engine_High"] = {1.0f, [](Synth& s) { Engine(s, 150, 0.2f); }, true};
  r["Engine_Limiter"] = {1.0f, [](Synth& s) {
    Engine(s, 190, 0.25f);
    // Eight pops 0.125 apart fill the second evenly. The last starts at 0.875, so the step across
    // the loop's seam is the same as the others.
    for (float t = 0; t < 1.0f; t += 0.125f)
      s.Add(Noise{.volume = 0.4f, .cutoffFrom = 900}, t, 0.05f);
  }, true};
  r["Drifting"] = {0.8f, [](Synth& s) {
    s.Add(Tone{.from = 1900, .to = 1700, .volume = 0.25f, .shape = Shape::Hold, .attack = 0.05f,
               .vibratoHz = 23, .vibratoDepth = 0.02f},
          0, 0.8f);
    s.Add(Noise{.volume = 0.4f, .cutoffFrom = 3000, .highPass = true, .shape = Shape::Hold,
                .attack = 0.05f},
          0, 0.8f);
  }};
  // The gaps between the coughs grow, 0.2, 0.25, then 0.3, like an engine dying; the last ends at
  // 0.89, just inside the clip.
  r["Fuelout"] = {0.9f, [](Synth& s) {
    for (float t : {0.0f, 0.2f, 0.45f, 0.75f})
      s.Add(Tone{.wave = Wave::Saw, .from = 70, .to = 40, .volume = 0.5f}, t, 0.14f);
  }};
  r["SpeedUp"] = {0.8f, [](Synth& s) {
    Whoosh(s, 0, 0.7f, 300, 6000);
    // Two octaves up, over the same 0.7 seconds as the whoosh.
    s.Add(Tone{.wave = Wave::Saw, .from = 110, .to = 440, .volume = 0.3f}, 0, 0.7f);
  }};
  r["FlyBoost"] = {0.7f, [](Synth& s) {
    Whoosh(s, 0, 0.6f, 800, 3000, 0.7f);
    s.Add(Tone{.wave = Wave::Triangle, .from = 300, .to = 1200, .volume = 0.3f}, 0, 0.5f);
  }};
  r["Transmit"] = {0.7f, [](Synth& s) {
    s.Add(Tone{.from = 400, .to = 1600, .volume = 0.4f, .vibratoHz = 30, .vibratoDepth = 0.1f},
          0, 0.65f);
  }};
  r["LeftFoot"] = {0.12f, [](Synth& s) {
    s.Add(Noise{.volume = 0.8f, .cutoffFrom = 700, .cutoffTo = 200}, 0, 0.1f);
  }};
  // Like LeftFoot but with higher cutoffs, so that alternating steps do not sound the same.
  r["RightFoot"] = {0.12f, [](Synth& s) {
    s.Add(Noise{.volume = 0.8f, .cutoffFrom = 900, .cutoffTo = 250}, 0, 0.1f);
  }};

  // Props and hits.
  r["Bang"] = {0.3f, [](Synth& s) { Boom(s, 0, 0.28f, 1.5f); }};
  r["Bomb"] = {0.9f, [](Synth& s) { Boom(s, 0, 0.85f, 1.0f); }};
  r["Explosion"] = {1.1f, [](Synth& s) {
    Boom(s, 0, 1.05f, 0.9f);
    s.Add(Noise{.volume = 0.3f, .cutoffFrom = 3000, .cutoffTo = 600, .crackle = 0.002f}, 0.1f, 0.9f);
  }};
  r["MissileExplode"] = {0.8f, [](Synth& s) { Boom(s, 0, 0.75f, 1.2f); }};
  // The thud comes first and the blast 0.05 later, so the impact is heard ahead of it.
  r["HitBomb"] = {0.6f, [](Synth& s) {
    s.Add(Tone{.from = 160, .to = 45, .volume = 0.8f}, 0, 0.3f);
    Boom(s, 0.05f, 0.5f, 1.1f);
  }};
  r["Shooting"] = {0.3f, [](Synth& s) {
    s.Add(Tone{.wave = Wave::Square, .from = 1400, .to = 300, .volume = 0.4f}, 0, 0.22f);
  }};
  r["ShellShoot"] = {0.5f, [](Synth& s) {
    s.Add(Tone{.from = 180, .to = 90, .volume = 0.6f}, 0, 0.12f);
    Whoosh(s, 0.05f, 0.4f, 800, 2500, 0.4f);
  }};
  r["ShellHit"] = {0.4f, [](Synth& s) {
    s.Add(Tone{.wave = Wave::Triangle, .from = 520, .to = 380, .volume = 0.6f}, 0, 0.3f);
    s.Add(Noise{.volume = 0.5f, .cutoffFrom = 2500}, 0, 0.08f);
  }};
  // Two layers an octave apart glide up by a fifth. They share length and tremolo rate to pulse
  // together; change both or neither.
  r["Magnet"] = {0.9f, [](Synth& s) {
    s.Add(Tone{.from = 220, .to = 330, .volume = 0.4f, .shape = Shape::Hold, .tremoloHz = 12}, 0,
          0.85f);
    s.Add(Tone{.wave = Wave::Triangle, .from = 440, .to = 660, .volume = 0.2f,
               .shape = Shape::Hold, .tremoloHz = 12},
          0, 0.85f);
  }};
  r["Shield"] = {0.8f, [](Synth& s) {
    s.Add(Tone{.from = 600, .to = 1400, .volume = 0.35f, .shape = Shape::Hold, .attack = 0.1f,
               .tremoloHz = 20},
          0, 0.7f);
    Arpeggio(s, 0.3f, 84, {0, 7, 12}, 0.08f, 0.3f, Wave::Sine);
  }};
  r["ShieldBroken"] = {0.6f, [](Synth& s) {
    s.Add(Noise{.volume = 0.6f, .cutoffFrom = 6000, .highPass = true}, 0, 0.25f);
    s.Add(Tone{.from = 1400, .to = 400, .volume = 0.35f}, 0, 0.5f);
  }};
  r["CuttleFish"] = {0.6f, [](Synth& s) {
    s.Add(Noise{.volume = 0.7f, .cutoffFrom = 1500, .cutoffTo = 300}, 0, 0.3f);
    s.Add(Tone{.from = 300, .to = 120, .volume = 0.4f, .vibratoHz = 25, .vibratoDepth = 0.08f}, 0.05f, 0.45f);
  }};
  r["FireBall"] = {0.9f, [](Synth& s) {
    Whoosh(s, 0, 0.85f, 400, 1500, 0.6f);
    s.Add(Noise{.volume = 0.4f, .cutoffFrom = 5000, .highPass = true, .crackle = 0.004f}, 0, 0.8f);
  }};
  // Each note slides up five semitones into its pitch. Notes last 0.14 but start 0.13 apart, so
  // they overlap slightly and leave no gap.
  r["Mushroom"] = {0.7f, [](Synth& s) {
    float t = 0;
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) {
      s.Add(Tone{.from = Hz(note - 5), .to = Hz(note), .volume = 0.45f}, t, 0.14f);
      t += 0.13f;
    }
  }};
  r["BananaSlip"] = {0.8f, [](Synth& s) {
    s.Add(Tone{.from = 1500, .to = 250, .volume = 0.45f, .shape = Shape::Hold, .vibratoHz = 7,
               .vibratoDepth = 0.03f},
          0, 0.75f);
  }};
  r["ShapeShift"] = {0.8f, [](Synth& s) {
    s.Add(Tone{.wave = Wave::Square, .from = 800, .to = 200, .volume = 0.3f, .vibratoHz = 16,
               .vibratoDepth = 0.08f},
          0, 0.7f);
    Whoosh(s, 0, 0.7f, 3000, 500, 0.3f);
  }};
  // Needs the racers' loop above to have filled in ChangeRook.
  r["ChangeRobot"] = r["ChangeRook"];
  r["CarCrash"] = {0.6f, [](Synth& s) {
    s.Add(Noise{.volume = 0.9f, .cutoffFrom = 4000, .cutoffTo = 400, .crackle = 0.01f}, 0, 0.5f);
    s.Add(Tone{.wave = Wave::Square, .from = 240, .to = 110, .volume = 0.3f}, 0, 0.3f);
  }};
  r["CarCrashFly"] = {1.0f, [](Synth& s) {
    s.Add(Noise{.volume = 0.9f, .cutoffFrom = 4000, .cutoffTo = 400, .crackle = 0.01f}, 0, 0.4f);
    Whoosh(s, 0.25f, 0.7f, 500, 3500, 0.5f);
  }};
  // The boom starts at 0.2, before the crack ends at 0.35, so the two run into each other.
  r["Lighting"] = {0.8f, [](Synth& s) {
    s.Add(Noise{.volume = 0.8f, .cutoffFrom = 8000, .cutoffTo = 1500, .crackle = 0.02f}, 0, 0.35f);
    Boom(s, 0.2f, 0.55f, 0.8f);
  }};
  r["Stun"] = {0.9f, [](Synth& s) {
    for (float t = 0; t < 0.8f; t += 0.2f)
      s.Add(Tone{.from = 2600, .to = 3400, .volume = 0.3f}, t, 0.08f);
  }};
  return r;
}

// Level works on the Synth itself, which is why it is not const, and has to run before WriteWav
// for the file to hold the levelled samples. Each failure prints its reason and returns false for
// main to count.
bool Write(const std::filesystem::path& root, const std::string& id, Synth& synth) {
  if (!synth.Level()) {
    std::fprintf(stderr, "sound-synth: %s cannot be made %.1f LUFS loud\n", id.c_str(),
                 Loudness::kTarget);
    return false;
  }
  const std::filesystem::path file = root / SoundClips::PathOf(id);
  if (synth.WriteWav(file)) return true;
  std::fprintf(stderr, "sound-synth: cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The first argument replaces the folder set at build time.
  const std::filesystem::path root = argc > 1 ? argv[1] : ORVIK_DEFAULT_RESOURCE_DIR;
  // Does nothing when the folder exists; other failures throw and end the run before a clip is
  // made.
  std::filesystem::create_directories(root / "Sound");
  const std::map<std::string, Recipe> recipes = Recipes();
  int failures = 0;
  // Seeds follow the order of the ids that have a recipe. Adding one in the middle gives the clips
  // after it other seeds, and so may change their noise.
  std::uint32_t seed = 1;
  for (const std::string& id : SoundClips::EffectIds()) {
    auto found = recipes.find(id);
    if (found == recipes.end()) {
      std::fprintf(stderr, "sound-synth: no recipe for %s\n", id.c_str());
      ++failures;
      // Carries on after a failure, so one run reports each clip that has a problem.
      continue;
    }
    Synth synth(found->second.seconds, found->second.loop, seed++);
    found->second.draw(synth);
    // A failed write adds 1 and a good one 0.
    failures += !Write(root, id, synth);
  }
  for (const std::string& id : SoundClips::MusicIds()) {
    // The music brings its own fixed seeds, so the number of effects does not alter it.
    Synth synth = Music::Compose(id);
    failures += !Write(root, id, synth);
  }
  std::printf("sound-synth: wrote %zu clips into %s\n",
              SoundClips::EffectIds().size() + SoundClips::MusicIds().size(),
              (root / "Sound").c_str());
  // One failed clip is enough for a non-zero exit code, which lets a build or script notice.
  return failures == 0 ? 0 : 1;
}
