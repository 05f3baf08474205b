#pragma once
#include <filesystem>

// The two small programs the torture runs inside its own executable, on the game's own
// profile and preferences code.
//
// The save loop raises the coin count and a preference by one and saves both, for ever,
// writing "begin N" before each save and "saved N" once both are on disk (or "failed N", and
// exits with status 3). A kill between the two lines is a kill in the middle of a save.
int RunSaveLoop(const std::filesystem::path& folder);

// Loads the folder as the game starts on it and prints "coins N count M".
int RunCheck(const std::filesystem::path& folder);
