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
// Quieter than this a loop is not worth a mixing channel.
constexpr float kInaudible = 0.005f;

// How far through a hand-over a speed is, 0 before it and 1 after.
float Through(float share, float from, float to) { return std::clamp((share - from) / (to - from), 0.0f, 1.0f); }
}  // namespace

KartEngineSound::Mix KartEngineSound::MixAt(float speedShare) {
  const float share = std::max(0.0f, speedShare);
  const float volume = kIdleVolume + (kFullVolume - kIdleVolume) * std::min(1.0f, share);
  // Equal power: the two engines of a hand-over together sound as loud as either alone.
  constexpr float kQuarterTurn = 1.57079632679f;
  const float toHigh = Through(share, kMiddleToHighFrom, kMiddleToHighTo);
  const float toLimiter = Through(share, kHighToLimiterFrom, kHighToLimiterTo);
  Mix mix;
  mix.middle = volume * std::cos(toHigh * kQuarterTurn);
  mix.high = volume * std::sin(toHigh * kQuarterTurn) * std::cos(toLimiter * kQuarterTurn);
  mix.limiter = volume * std::sin(toLimiter * kQuarterTurn);
  for (float* loop : {&mix.middle, &mix.high, &mix.limiter})
    if (*loop < kInaudible) *loop = 0.0f;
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
  audio.LoopSound(SoundName::Engine_Middle, mix.middle);
  audio.LoopSound(SoundName::Engine_High, mix.high);
  audio.LoopSound(SoundName::Engine_Limiter, mix.limiter);
}
