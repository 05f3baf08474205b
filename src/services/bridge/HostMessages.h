#pragma once
#include <cstddef>
#include <string_view>

// The messages the host application sends the game: a receiver's name and one text. Only the
// receivers of the fixed table reach PlatformSetting; any other name is logged (escaped and
// cut short) and dropped, and each receiver parses its text strictly. On the desktop the same
// messages may come from a settings file in the data folder, one "Name=value" a line.
namespace HostMessages {

// Above this a settings file is refused whole: a few dozen short lines are all it can mean.
inline constexpr std::size_t kMaxSettingsBytes = 16 * 1024;
inline constexpr std::string_view kSettingsFile = "host-settings.txt";

// False when no receiver has that name; the receiver itself logs a value it refuses.
bool Deliver(std::string_view receiver, std::string_view value);

// Delivers every "Name=value" line of a settings text (line feeds, with or without a carriage
// return; blank lines and lines starting with '#' are skipped). A line without '=' is logged
// and skipped. Returns how many lines named a receiver.
int DeliverSettings(std::string_view text, std::string_view source);

// The desktop's settings file, when there is one.
void DeliverSettingsFile();

}  // namespace HostMessages
