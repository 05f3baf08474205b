/*
 * Turns two short song tables into finished loops. Compose picks a table by id and passes it to
 * Render, which walks the bars and layers pad, bass, drums, arpeggio and melody into one Synth.
 * Render counts in beats, and Writer turns those into the seconds that Synth takes. The driving
 * flag switches the bass, the drum pattern and the waves.
 */
#include "Music.h"

#include <cmath>
#include <vector>

namespace Music {
namespace {

using Wave = Synth::Wave;
using Shape = Synth::Shape;

// Twelve semitones double the frequency: 69 gives 440 Hz, 57 gives 220.
float Hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

struct Song {
  float bpm;
  int bars;
  std::vector<std::vector<float>> chords;  // one chord per bar, MIDI notes, root first
  std::vector<float> melody;               // one note per half bar, 0 = rest
  bool driving;
};

// Keeps a reference, so the Synth must outlive it. One beat is 60 / bpm seconds, about 0.43 at
// 140.
class Writer {
 public:
  Writer(Synth& synth, float bpm) : synth(synth), beat(60.0f / bpm) {}

  void Note(float atBeat, float beats, float midi, Wave wave, float volume, Shape shape) {
    synth.Add(Synth::Tone{.wave = wave, .from = Hz(midi), .volume = volume, .shape = shape,
                          .attack = 0.01f},
              atBeat * beat, beats * beat);
  }
  void Kick(float atBeat) {
    synth.Add(Synth::Tone{.from = 120, .to = 40, .volume = 0.8f}, atBeat * beat, 0.18f);
  }
  void Snare(float atBeat) {
    synth.Add(Synth::Noise{.volume = 0.35f, .cutoffFrom = 4000, .cutoffTo = 1500},
              atBeat * beat, 0.15f);
    synth.Add(Synth::Tone{.wave = Wave::Triangle, .from = 220, .to = 160, .volume = 0.2f},
              atBeat * beat, 0.08f);
  }
  void Hat(float atBeat, float volume) {
    synth.Add(Synth::Noise{.volume = volume, .cutoffFrom = 7000, .highPass = true},
              atBeat * beat, 0.04f);
  }

 private:
  Synth& synth;
  float beat;
};

Synth Render(const Song& song, std::uint32_t seed) {
  // Four beats to a bar: 12 bars at 140 last 48 beats, about 20.6 seconds.
  const float seconds = song.bars * 4 * 60.0f / song.bpm;
  Synth synth(seconds, true, seed);
  Writer w(synth, song.bpm);
  for (int bar = 0; bar < song.bars; ++bar) {
    // The chords repeat when the song has more bars: four chords over 12 bars are played three
    // times. The list must not be empty.
    const std::vector<float>& chord = song.chords[bar % song.chords.size()];
    const float at = bar * 4.0f;
    // Pad: the chord held through the bar, quietly.
    for (float note : chord) w.Note(at, 4, note, Wave::Triangle, 0.07f, Shape::Hold);
    if (song.driving) {
      // Bass two octaves under the root, jumping up one octave on each fourth eighth; 0.45 of a
      // beat leaves a small gap before the next note.
      for (int e = 0; e < 8; ++e)
        w.Note(at + e * 0.5f, 0.45f, chord[0] - 24 + (e % 4 == 3 ? 12 : 0), Wave::Saw, 0.22f,
               Shape::Pluck);
      for (int b = 0; b < 4; ++b) w.Kick(at + b);
      w.Snare(at + 1);
      w.Snare(at + 3);
      // The off-beat eighths are twice as loud as those on the beat.
      for (int e = 0; e < 8; ++e) w.Hat(at + e * 0.5f, e % 2 ? 0.12f : 0.06f);
    } else {
      w.Note(at, 1.8f, chord[0] - 24, Wave::Triangle, 0.35f, Shape::Pluck);
      // Seven semitones above the root is its fifth.
      w.Note(at + 2, 1.8f, chord[0] - 24 + 7, Wave::Triangle, 0.3f, Shape::Pluck);
      w.Kick(at);
      w.Kick(at + 2.5f);
      for (int b = 0; b < 4; ++b) w.Hat(at + b + 0.5f, 0.07f);
    }
    // Arpeggio in eighths over the chord, an octave up.
    for (int e = 0; e < 8; ++e) {
      // Three chord notes over eight eighths run 1 2 3 1 2 3 1 2. With driving set, the second
      // half bar is another octave up: in A minor, eighth 4 is 60 + 24 = 84.
      const float note = chord[e % chord.size()] + 12 + (e >= 4 && song.driving ? 12 : 0);
      w.Note(at + e * 0.5f, 0.5f, note, song.driving ? Wave::Square : Wave::Sine,
             song.driving ? 0.07f : 0.12f, Shape::Pluck);
    }
    for (int half = 0; half < 2; ++half) {
      // Bar 11, second half, is entry 23, the last of the 24 in the race song; a shorter melody
      // would start again.
      const float note = song.melody[(bar * 2 + half) % song.melody.size()];
      // A rest has to be skipped, since Hz(0) is still a real pitch of about 8 Hz.
      if (note > 0)
        w.Note(at + half * 2, 1.9f, note, song.driving ? Wave::Square : Wave::Triangle,
               song.driving ? 0.12f : 0.2f, Shape::Pluck);
    }
  }
  return synth;
}

}  // namespace

Synth Compose(const std::string& id) {
  // An id other than this one gets the menu song, with no error for an unknown name.
  if (id == "GameBackground") {
    // A minor: Am F C G, twice with the melody answering itself, 12 bars at 140.
    const Song song{140, 12,
                    {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                    {76, 79, 77, 76, 79, 84, 83, 79, 76, 72, 74, 71, 81, 79, 77, 76, 79, 76, 74, 0,
                     76, 79, 72, 74},
                    true};
    return Render(song, 7);
  }
  // C major: C Am F G, 8 bars at 104, for the menus.
  const Song song{104, 8,
                  {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                  {76, 0, 72, 74, 72, 69, 71, 0, 76, 79, 77, 76, 74, 72, 71, 0},
                  false};
  return Render(song, 5);
}

}  // namespace Music
