#pragma once

// The character screens the menu opens (detail with upgrades, the unlock dialog), each on a
// character of the showcase.
namespace CharacterScreens {

// The character detail on the showcase's character `modelIndex` (0-based).
void OpenDetail(int modelIndex);
// The unlock dialog of the character whose state id is `stateId`.
void OpenUnlock(int stateId);

}  // namespace CharacterScreens
