#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orvik {

// The persistent key-value preferences store: one file in the data folder. Changes mark the
// store dirty; the game loop saves a dirty store at the end of the frame, and the app saves it
// on pause and quit. The file is written atomically, so an interrupted save keeps the old one.
class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  // Loads the store from the data folder; a file that does not parse is moved aside and
  // logged, and the store starts empty.
  static void Load();
  static bool Save();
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
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace orvik
