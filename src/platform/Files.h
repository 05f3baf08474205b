#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

// The game's writable data folder (--data-dir, or the per-user folder of the backend).
// Names given to it are relative file names inside the folder: a name that is empty, absolute
// or climbs out with ".." is refused with a log line, so no outside text can reach other paths.
class Files {
 public:
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& DataFolder();

  // The full path of a name inside the data folder, or nothing when the name is refused.
  static std::optional<std::filesystem::path> PathOf(std::string_view name);

  static bool Exists(std::string_view name);
  static std::optional<std::string> ReadAll(std::string_view name);
  static std::optional<std::string> ReadFirstLine(std::string_view name);

  // Writes the whole text to a temporary file beside the target, flushes it to disk and
  // renames it over the target: a crash leaves either the old file or the new one, never half.
  static bool WriteAtomic(std::string_view name, std::string_view text);
  // True when the name no longer exists afterwards (also when there was nothing to remove).
  static bool Remove(std::string_view name);
  static bool Rename(std::string_view from, std::string_view to);
  // The copy is written atomically like any other file.
  static bool Copy(std::string_view from, std::string_view to);

  // A file that does not load is kept for the player as "<name>.unreadable-<local time>"
  // (a free name: an earlier one is never replaced) before anything new is written in its
  // place. MoveAside renames it, CopyAside leaves it where it is. Both give the new name.
  static std::optional<std::string> MoveAside(std::string_view name);
  static std::optional<std::string> CopyAside(std::string_view name);

  // The same atomic write for any path (used by the preferences store and the tools). The
  // temporary file is created exclusively and never through a link.
  static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);
  // The same without a log line: nothing on success, else what went wrong, for callers that
  // report failures themselves.
  static std::optional<std::string> TryWriteFileAtomic(const std::filesystem::path& path,
                                                       std::string_view text);
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);

  // Joins a relative name under a folder, or refuses it with a log line naming `what`: the
  // rule of PathOf, for every folder that names from outside are joined under.
  static std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& folder,
                                                        std::string_view name, std::string_view what);
};

}  // namespace orvik
