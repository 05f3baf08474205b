#pragma once
#include <string>
#include <string_view>
#include <vector>

// The clip identifiers the sound manager can ask for and where their files live. The clip set
// is made by tools/SoundSynth, which writes exactly these files.
namespace SoundClips {

// The coin pick-up sequence climbs to this index (clips "Get0" … "Get14"); the prop pick-up
// sequence has this many clips ("GetPower0" … "GetPower5").
constexpr int kCoinSoundQuantity = 14;
constexpr int kPowerSoundQuantity = 6;

// Clips the game plays by their identifier although no sound name gives them: the lament of a
// race run out of time, which the revive screen stops again.
constexpr const char* kClipsWithoutName[] = {"TalivenDeath"};

// Every effect clip: one per sound name, the numbered pick-up clips, the male and female
// voice lines, the lucky wheel's tick and the clips without a name.
std::vector<std::string> EffectIds();
// One per music name.
std::vector<std::string> MusicIds();
// The resource path of a clip, relative to the resource root.
std::string PathOf(std::string_view clipId);
// The same, written into `path`, whose room is used again: for the sounds of the fixed step.
void WritePathOf(std::string_view clipId, std::string& path);

}  // namespace SoundClips
