#include <benchmark/benchmark.h>

#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessAudio.h"
#include "ui/sound/AudioManger.h"

namespace {

// A race-like load for the sound manager: engines and a drift held, a coin now and then.
struct BusyRace {
  BusyRace() : folder(std::filesystem::temp_directory_path() / "orvik-audio-bench") {
    std::filesystem::create_directories(folder);
    orvik::Files::SetDataFolder(folder);
    orvik::Resources::SetRoot(ORVIK_DEFAULT_RESOURCE_DIR);
    orvik::Audio::Set(&device);
    AudioManger::ResetInstance();
  }
  ~BusyRace() {
    orvik::Audio::Set(nullptr);
    AudioManger::ResetInstance();
    PlayerData::ResetInstance();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  orvik::HeadlessAudio device;
};

}  // namespace

// One frame of the sound manager in a race: its clock and the card's housekeeping, plus the
// sounds a frame typically asks for.
static void BM_AudioMangerFrame(benchmark::State& state) {
  BusyRace race;
  AudioManger& audio = AudioManger::Instance();
  long long frame = 0;
  for (auto _ : state) {
    if (frame % 60 == 0) audio.PlaySound(SoundName::Engine_Middle);
    if (frame % 12 == 0) audio.PlaySound(SoundName::Get);
    if (frame % 90 == 0) audio.PlaySound(SoundName::Drifting);
    audio.Update(1.0f / 60.0f);
    ++frame;
  }
}
BENCHMARK(BM_AudioMangerFrame);
