#pragma once
#include <functional>

namespace orvik {
class World;
}

// Builds the menu scene: its module manager with the menu's screens, the stage behind them
// with the characters' karts, and the message box. `quit` is what the exit confirmation
// calls.
void BuildMenuScene(orvik::World& world, std::function<void()> quit);
