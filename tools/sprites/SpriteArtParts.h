#pragma once

namespace orvik {

struct SpriteSheet;
struct SpriteImage;

// The groups of generated pictures beside the interface's own shapes and badges; each paints
// its pictures into the sheet under the names the tables and screens use.

// Reward items (fruits, herbs, boosts, score) and the event list's icons.
void AddItemArt(SpriteSheet& sheet);
// Each character's head on a disc in its kart's colour, and its portrait.
void AddCharacterArt(SpriteSheet& sheet);
// One small landscape per scenery that names a level's button.
void AddLevelArt(SpriteSheet& sheet);
// The start countdown's 3, 2, 1 and GO!
void AddCountdownArt(SpriteSheet& sheet);

// The game's emblem for the desktop's menus and task bar: the first character's head on the
// disc of its kart, `size` pixels square.
SpriteImage PaintEmblem(int size);

}  // namespace orvik
