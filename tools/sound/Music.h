#pragma once
#include <string>

#include "Synth.h"

// The two music loops, written as chord progressions with bass, arpeggios, a melody and drums.
// Each loop is a whole number of bars; notes that ring past the end wrap to the start.
namespace Music {

// "UIBackground" (calm, for the menus) or "GameBackground" (driving, for races).
Synth Compose(const std::string& id);

}  // namespace Music
