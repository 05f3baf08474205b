#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

// Extra gamepad mappings a player can drop into the data folder as "gamecontrollerdb.txt",
// one pad a line in the community format: GUID,name,button:binding,... with "#" comments.
// The file is the player's, so every line is checked before the backend sees it.
namespace GamepadMappings {
inline constexpr std::string_view kFileName = "gamecontrollerdb.txt";

// The lines that look like mappings, in file order. Every other non-blank, non-comment line is
// logged with its line number and left out.
std::vector<std::string> Parse(std::string_view text);
}  // namespace GamepadMappings

}  // namespace orvik
