#include "platform/Audio.h"

#include "platform/headless/HeadlessAudio.h"

namespace orvik::Audio {
namespace {
AudioDevice* installed = nullptr;
}  // namespace

AudioDevice& Get() {
  if (installed) return *installed;
  static HeadlessAudio silent;
  return silent;
}

void Set(AudioDevice* device) { installed = device; }

}  // namespace orvik::Audio
