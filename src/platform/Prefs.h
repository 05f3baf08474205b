#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orvik {

// The persistent key-value preferences store: one file in the data folder, with its last good
// copy beside it (see GuardedFile). It holds the profile password, so losing it would cost
// the player's progress: a damaged or missing file is restored from that copy. Changes mark
// the store dirty; the game loop saves a dirty store at the end of the frame, and the app
// saves it on pause and quit. A failed save makes the end-of-frame saves wait, longer after
// each failure.
class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  // Loads the store from the data folder; a file that does not parse is moved aside and
  // logged, and the last good copy is used, or else the store starts empty.
  static void Load();
  static bool Save();
  // True when there was nothing to save or the save worked.
  static bool SaveIfDirty();
  static bool IsDirty();
  // Forgets everything in memory without touching the file (tests, a new data folder).
  static void Reset();

  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  // A text entry as the last good copy of the file holds it, without loading that copy; empty
  // when the copy or the entry is missing.
  static std::string GetStringFromBackup(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Every key that starts with `prefix`; the rest of the store stays as it is.
  static void DeleteKeysStartingWith(std::string_view prefix);
  static void DeleteAll();
};

}  // namespace orvik
