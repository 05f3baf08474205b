#include "race/view/KartEngineSound.h"

#include <algorithm>
#include <cmath>

#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "ui/sound/AudioManger.h"

namespace {
// Standing, the engine idles at this volume; at top speed it has risen to the full one. The
// clips are as loud as the music's file, which the mixer plays 6 dB down: at full volume the
// engine sits about 3 dB under the music, heard but never in the way.
constexpr float kIdleVolume = 0.3f;
constexpr float kFullVolume = 0.35f;
// Shares of the top speed where one engine hands over to the next.
constexpr float kMiddleToHighFrom = 0.55f, kMiddleToHighTo = 0.75f;
constexpr float kHighToLimiterFrom = 1.1f, kHighToLimiterTo = 1.3f;
// The cycles a second each clip runs at as the synthesiser made it (tools/sound).
constexpr float kMiddleHz = 90.0f, kHighHz = 150.0f, kLimiterHz = 190.0f;
// The revs: idling, at top speed, and the most a prop can push them to (at 1.5 times the top
// speed and beyond).
constexpr float kIdleRevs = 70.0f, kTopRevs = 150.0f, kMostRevs = 200.0f, kMostRevsShare = 1.5f;
// Quieter than this a loop is not worth a mixing channel.
constexpr float kInaudible = 0.005f;

// How far through a stretch of speed a speed is, 0 before it and 1 after.
float Through(float share, float from, float to) { return std::clamp((share - from) / (to - from), 0.0f, 1.0f); }
}  // namespace

float KartEngineSound::RevsAt(float speedShare) {
  const float share = std::max(0.0f, speedShare);
  if (share <= 1.0f) return kIdleRevs + (kTopRevs - kIdleRevs) * share;
  return kTopRevs + (kMostRevs - kTopRevs) * Through(share, 1.0f, kMostRevsShare);
}

KartEngineSound::Mix KartEngineSound::MixAt(float speedShare) {
  const float share = std::max(0.0f, speedShare);
  const float volume = kIdleVolume + (kFullVolume - kIdleVolume) * std::min(1.0f, share);
  // Equal power: the two engines of a hand-over together sound as loud as either alone.
  constexpr float kQuarterTurn = 1.57079632679f;
  const float toHigh = Through(share, kMiddleToHighFrom, kMiddleToHighTo);
  const float toLimiter = Through(share, kHighToLimiterFrom, kHighToLimiterTo);
  // Every engine plays at the same revs, so a hand-over changes the sound, not the note.
  const float revs = RevsAt(share);
  Mix mix;
  mix.middle = {volume * std::cos(toHigh * kQuarterTurn), revs / kMiddleHz};
  mix.high = {volume * std::sin(toHigh * kQuarterTurn) * std::cos(toLimiter * kQuarterTurn), revs / kHighHz};
  mix.limiter = {volume * std::sin(toLimiter * kQuarterTurn), revs / kLimiterHz};
  for (Loop* loop : {&mix.middle, &mix.high, &mix.limiter})
    if (loop->volume < kInaudible) loop->volume = 0.0f;
  return mix;
}

void KartEngineSound::Awake() { car = GetComponent<CarMove>(); }

void KartEngineSound::Update() {
  const GameData* race = GameData::Instance();
  const CarManager* field = CarManager::Instance();
  const bool decided = field && field->verdict != CarManager::Verdict::None;
  const bool running = car && race && !race->IsPause() && !decided && car->origMaxSpeed > 0.0f;
  Play(running ? MixAt(car->speed / car->origMaxSpeed) : Mix{});
}

void KartEngineSound::OnDisable() { Play(Mix{}); }

// Every frame, so that the sound switch and volume apply as soon as the player sets them.
void KartEngineSound::Play(const Mix& mix) {
  AudioManger& audio = AudioManger::Instance();
  audio.LoopSound(SoundName::Engine_Middle, mix.middle.volume, mix.middle.pitch);
  audio.LoopSound(SoundName::Engine_High, mix.high.volume, mix.high.pitch);
  audio.LoopSound(SoundName::Engine_Limiter, mix.limiter.volume, mix.limiter.pitch);
}
