// Every clip the code asks for by its text has a file: a name played as a literal, not only
// the members of the sound names, must not fall silent.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ui/sound/SoundClips.h"

namespace {

// Gathers the literal names by reading the sources as plain text, so a call inside a comment
// counts too, while a name passed in a variable is not seen.
std::set<std::string> ClipsNamedInSource() {
  // The raw string needs its own delimiter, because the pattern itself holds a bracket followed by
  // a quote. Group 2 is the clip name.
  const std::regex call(R"re((PlaySound|StopSound|PlaySoundByName|StopSoundByName)\("([A-Za-z0-9_]+)")re");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(ORVIK_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    // The iterator points into the searched text, which is why source is a named string and not
    // the temporary from str().
    for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
      names.insert((*it)[2].str());
  }
  return names;
}

TEST(PlayedSounds, EveryClipTheCodeNamesByTextIsAClipWithAFile) {
  const std::set<std::string> named = ClipsNamedInSource();
  // Without this an empty scan would pass the loop below unchecked.
  EXPECT_FALSE(named.empty()) << "the scan finds the calls";
  const std::vector<std::string> effects = SoundClips::EffectIds();
  const std::set<std::string> clips(effects.begin(), effects.end());
  const std::filesystem::path resources = std::filesystem::path(ORVIK_SOURCE_DIR) / "resources";
  for (const std::string& name : named) {
    EXPECT_TRUE(clips.count(name)) << name << " is played but is no clip of the sound manager";
    EXPECT_TRUE(std::filesystem::exists(resources / SoundClips::PathOf(name))) << name;
  }
}

}  // namespace
