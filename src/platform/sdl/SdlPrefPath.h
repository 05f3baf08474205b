#pragma once
#include <filesystem>

namespace orvik {

// The per-user folder the system gives this game for saved data (on a phone, the app's
// private storage). Empty when the system has none.
std::filesystem::path SdlPrefPath();

}  // namespace orvik
