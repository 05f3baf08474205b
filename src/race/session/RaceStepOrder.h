#pragma once

// The order of the race's work inside one fixed step: the bot's and the replay's hands press,
// every press (theirs and those made since the last step) acts, drivers decide, cars move,
// props and projectiles act on the moved cars, the referee judges the new positions, the items
// ahead are laid and those behind taken back, wheels follow the cars. The contact pass comes
// after all of them.
namespace RaceStepOrder {
constexpr int Hands = -2;
constexpr int PlayerCommands = -1;
constexpr int Drivers = 0;
constexpr int Cars = 10;
constexpr int Props = 15;
constexpr int Rules = 20;
constexpr int Items = 25;
constexpr int Wheels = 30;
}  // namespace RaceStepOrder
