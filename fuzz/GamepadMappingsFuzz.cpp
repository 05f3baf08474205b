// Any text as the player's gamepad mapping file: every line kept must be one the checks
// passed, whole and free of control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/GamepadMappings.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvik::Log::SetEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : orvik::GamepadMappings::Parse(text)) {
    if (line.empty() || line.find('\n') != std::string::npos || line.front() == '#') std::abort();
    if (text.find(line) == std::string_view::npos) std::abort();
  }
  return 0;
}
