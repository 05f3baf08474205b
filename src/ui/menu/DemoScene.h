#pragma once
#include <functional>

namespace orvik {
class World;
}

// The first scene until the menus exist: a main page with a few buttons, a settings dialog
// with sliders, a scrolled list of achievements, the exit confirmation and the message box,
// all run by the menu's module manager, so the toolkit can be seen, clicked and driven by
// keyboard or gamepad. `quit` is what the exit confirmation calls.
void BuildDemoScene(orvik::World& world, std::function<void()> quit = {});
