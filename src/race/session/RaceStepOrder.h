#pragma once

// The order of the race's work inside one fixed step: drivers decide, cars move, props and
// projectiles act on the moved cars, the referee judges the new positions, the items ahead are
// laid and those behind taken back, wheels follow the cars. The contact pass comes after all
// of them.
namespace RaceStepOrder {
constexpr int Drivers = 0;
constexpr int Cars = 10;
constexpr int Props = 15;
constexpr int Rules = 20;
constexpr int Items = 25;
constexpr int Wheels = 30;
}  // namespace RaceStepOrder
