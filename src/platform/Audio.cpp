#include "platform/Audio.h"

namespace orvik::Audio {
namespace {

// No sound card: nothing plays and nothing is read, but the volumes the settings screen sets
// read back as set, so code that makes sounds runs anywhere before a backend is installed.
class NullAudioDevice final : public AudioDevice {
 public:
  bool Load(std::string_view) override { return false; }
  bool PlaySound(std::string_view, float) override { return false; }
  bool LoopSound(std::string_view, float, float) override { return false; }
  void StopSound(std::string_view) override {}
  int PlayingCount(std::string_view) const override { return 0; }
  bool PlayMusic(std::string_view, float, bool) override { return false; }
  void StopMusic() override {}
  void Pause(AudioCategory) override {}
  void Resume(AudioCategory) override {}
  void Stop(AudioCategory) override {}
  void SetVolume(AudioCategory category, float volume) override { volumes[Index(category)] = volume; }
  float Volume(AudioCategory category) const override { return volumes[Index(category)]; }
  void Update(float) override {}

 private:
  static int Index(AudioCategory category) { return category == AudioCategory::Music; }
  float volumes[2] = {1.0f, 1.0f};
};

AudioDevice* installed = nullptr;

}  // namespace

AudioDevice& Get() {
  if (installed) return *installed;
  static NullAudioDevice silent;
  return silent;
}

void Set(AudioDevice* device) { installed = device; }

}  // namespace orvik::Audio
