/*
 * Plays no sound but keeps account of what would be playing: timed copies of clips, loops, one
 * piece of music, and a pause flag and volume per category. Play calls are recorded first, then
 * load the clip, then look for a free channel, so the record also holds requests that failed.
 * Update runs the copies down by the playing time read from each clip's WAV header.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace orvik {
namespace {

// Starts from the last byte, which is the most significant: 0x44 0xAC 0x00 0x00 gives 0xAC44, or
// 44100. The caller makes sure the bytes are there.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The playing time of a PCM WAV file, from its "fmt " and "data" chunks.
std::optional<float> WavSeconds(const std::string& bytes) {
  // The header is 12 bytes: "RIFF", a four-byte size that is not checked, then "WAVE".
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  std::uint32_t bytesPerSecond = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = LittleEndian(bytes, at + 4, 4);
    // The byte rate sits 8 bytes into the chunk's content and is 4 long, hence the 12 bytes that
    // must be present.
    if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 8 + 12 <= bytes.size())
      bytesPerSecond = LittleEndian(bytes, at + 8 + 8, 4);
    if (bytes.compare(at, 4, "data") == 0) {
      // A "data" chunk with no usable "fmt " chunk before it leaves the time unknown.
      if (bytesPerSecond == 0) return std::nullopt;
      // A file cut short counts only the bytes it really holds. At 88200 bytes per second, 44100
      // bytes last half a second.
      const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
      return static_cast<float>(available) / static_cast<float>(bytesPerSecond);
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

const char* CategoryName(AudioCategory category) {
  return category == AudioCategory::Music ? "Music" : "Sound";
}

}  // namespace

HeadlessAudio::HeadlessAudio() {
  requests.reserve(kRequestsKept);
  playing.reserve(kChannels);
  // Every kind of request and category a request can name, kept before the first request.
  for (const char* text : {"PlaySound", "StopSound", "LoopSound", "StopLoop", "PlayMusic", "PlayMusicLoop",
                           "StopMusic", "Pause", "Resume", "Stop", "Music", "Sound", ""})
    Keep(text);
}

// Returns a view into `kept` rather than of the caller's text, which may be gone by the time the
// record is read. Nothing here removes an entry.
std::string_view HeadlessAudio::Keep(std::string_view text) {
  auto found = kept.find(text);
  if (found == kept.end()) found = kept.emplace(text).first;
  return *found;
}

void HeadlessAudio::Record(std::string_view what, std::string_view path, float volume) {
  // When the list is full its older half goes in one move, so the shift is not paid on every
  // request.
  if (requests.size() == kRequestsKept)
    requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(kRequestsKept / 2));
  requests.push_back({Keep(what), Keep(path), volume});
}

// Reads each clip at most once. Failures are remembered too, so a missing clip is warned about
// once and later calls return false at once.
bool HeadlessAudio::Load(std::string_view path) {
  if (clipSeconds.find(path) != clipSeconds.end()) return true;
  if (unreadable.find(path) != unreadable.end()) return false;
  // Requests name the clip by the kept text: keeping it now, at load, spares the first request.
  Keep(path);
  const std::optional<std::string> bytes = Resources::LoadText(path);
  ++clipsRead;
  const std::optional<float> seconds = bytes ? WavSeconds(*bytes) : std::nullopt;
  if (!seconds) {
    Log::Warning("Audio: clip \"", path, "\" cannot be read; it stays silent");
    unreadable.emplace(std::string(path), true);
    return false;
  }
  clipSeconds.emplace(std::string(path), *seconds);
  return true;
}

bool HeadlessAudio::PlaySound(std::string_view path, float volume) {
  Record("PlaySound", path, volume);
  if (!Load(path)) return false;
  // Copies and loops share the channels; music takes none.
  if (playing.size() + loops.size() >= kChannels) return false;  // every channel is busy
  // The lookup cannot miss, because Load returned true only with the clip's length stored.
  playing.push_back({Keep(path), clipSeconds.find(path)->second});
  return true;
}

bool HeadlessAudio::LoopSound(std::string_view path, float volume, float pitch) {
  auto looping = loops.find(path);
  // A volume of zero or less is how a caller ends a loop. Stopping one that is not running leaves
  // no record.
  if (volume <= 0.0f) {
    if (looping == loops.end()) return false;
    Record("StopLoop", path, 0.0f);
    loops.erase(looping);
    return false;
  }
  if (looping != loops.end()) {
    looping->second = {volume, pitch};
    return true;
  }
  // Only the start is recorded: volume and pitch follow the game every frame.
  Record("LoopSound", path, volume);
  if (!Load(path)) return false;
  if (playing.size() + loops.size() >= kChannels) return false;  // every channel is busy
  loops.emplace(std::string(path), Loop{volume, pitch});
  return true;
}

void HeadlessAudio::StopSound(std::string_view path) {
  Record("StopSound", path, 0.0f);
  // Ends every copy of the clip, not just the latest.
  std::erase_if(playing, [&](const Copy& copy) { return copy.path == path; });
  if (auto looping = loops.find(path); looping != loops.end()) loops.erase(looping);
}

int HeadlessAudio::PlayingCount(std::string_view path) const {
  return static_cast<int>(loops.count(path)) +
         static_cast<int>(std::count_if(playing.begin(), playing.end(),
                                        [&](const Copy& c) { return c.path == path; }));
}

HeadlessAudio::Loop HeadlessAudio::Looping(std::string_view path) const {
  const auto looping = loops.find(path);
  // A clip that is not looping gives a default Loop.
  return looping == loops.end() ? Loop{} : looping->second;
}

bool HeadlessAudio::PlayMusic(std::string_view path, float volume, bool loop) {
  Record(loop ? "PlayMusicLoop" : "PlayMusic", path, volume);
  // If the clip cannot be read, the earlier music and its pause flag stay as they were.
  if (!Load(path)) return false;
  music = path;
  // New music starts unpaused, even if the category was paused before.
  paused[Index(AudioCategory::Music)] = false;
  return true;
}

void HeadlessAudio::StopMusic() {
  Record("StopMusic", "", 0.0f);
  music.clear();
}

void HeadlessAudio::Pause(AudioCategory category) {
  Record("Pause", CategoryName(category), 0.0f);
  paused[Index(category)] = true;
}

void HeadlessAudio::Resume(AudioCategory category) {
  Record("Resume", CategoryName(category), 0.0f);
  paused[Index(category)] = false;
}

void HeadlessAudio::Stop(AudioCategory category) {
  Record("Stop", CategoryName(category), 0.0f);
  // Stopping clears what plays but leaves the category's pause flag alone.
  if (category == AudioCategory::Music) {
    music.clear();
    return;
  }
  playing.clear();
  loops.clear();
}

void HeadlessAudio::SetVolume(AudioCategory category, float volume) {
  volumes[Index(category)] = std::clamp(volume, 0.0f, 1.0f);
}

float HeadlessAudio::Volume(AudioCategory category) const { return volumes[Index(category)]; }

void HeadlessAudio::Update(float realSeconds) {
  // While paused, copies keep both their remaining time and their channels.
  if (paused[Index(AudioCategory::Sound)]) return;
  for (Copy& copy : playing) copy.secondsLeft -= realSeconds;
  // A copy with 0.05 seconds left drops to -0.05 after a step of 0.1 and frees its channel. Loops
  // and music have no clock and last until stopped.
  std::erase_if(playing, [](const Copy& copy) { return copy.secondsLeft <= 0.0f; });
}

// Oldest first, including sounds that were refused, but without those Record has already dropped.
std::vector<std::string> HeadlessAudio::PlayedSounds() const {
  std::vector<std::string> played;
  for (const Request& request : requests)
    if (request.what == "PlaySound") played.emplace_back(request.path);
  return played;
}

}  // namespace orvik
