/*
 * Lists the clips to load and maps a clip's identifier to its file path. The lists must cover the
 * names AudioManger puts together, both numbered and voiced, or those clips would be missing from
 * its loading pass.
 */
#include "ui/sound/SoundClips.h"

#include "shared/SoundName.h"

namespace SoundClips {

std::vector<std::string> EffectIds() {
  std::vector<std::string> ids;
  for (const auto& [value, name] : EnumNames<SoundName>::members) ids.emplace_back(name);
  // Includes the quantity itself, because the coin sequence climbs up to that index; the power
  // sequence stops one short.
  for (int i = 0; i <= kCoinSoundQuantity; ++i) ids.push_back("Get" + std::to_string(i));
  for (int i = 0; i < kPowerSoundQuantity; ++i) ids.push_back("GetPower" + std::to_string(i));
  for (const char* line : {"Fly", "SecondJump", "Exert"}) {
    ids.push_back(std::string(line) + "Male");
    ids.push_back(std::string(line) + "Female");
  }
  ids.emplace_back("Turnplate");
  for (const char* clip : kClipsWithoutName) ids.emplace_back(clip);
  return ids;
}

std::vector<std::string> MusicIds() {
  std::vector<std::string> ids;
  for (const auto& [value, name] : EnumNames<MusicName>::members) ids.emplace_back(name);
  return ids;
}

std::string PathOf(std::string_view clipId) {
  std::string path;
  WritePathOf(clipId, path);
  return path;
}

void WritePathOf(std::string_view clipId, std::string& path) {
  // Assigning reuses the room the string already has, so a caller with a reserved buffer avoids an
  // allocation: "Fly" gives "Sound/Fly.wav".
  path.assign("Sound/").append(clipId).append(".wav");
}

}  // namespace SoundClips
