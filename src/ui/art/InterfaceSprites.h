#pragma once

// The interface's pictures (shapes the widgets tint, icons, badges, the characters' heads and
// portraits, the levels' landscapes, the start countdown) are painted once, when the game is
// built, into this sprite sheet under the build's resources (tools/sprites).
namespace InterfaceSprites {
inline constexpr const char* kSheet = "Sprites/Interface";
// Registers the sheet, so that every interface made afterwards holds its pictures.
void Register();
}  // namespace InterfaceSprites
