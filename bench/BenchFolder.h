#pragma once
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "data/profile/PlayerData.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

// A data folder of its own for a benchmark, with the shipped resources, removed at the end
// together with the profile and the preferences read from it.
class BenchFolder {
 public:
  BenchFolder() {
    path = std::filesystem::temp_directory_path() / ("orvik-bench-data-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(path);
    orvik::Files::SetDataFolder(path);
    orvik::Prefs::Load();
    orvik::Resources::SetRoot(ORVIK_DEFAULT_RESOURCE_DIR);
  }
  ~BenchFolder() {
    PlayerData::ResetInstance();
    orvik::Prefs::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

 private:
  std::filesystem::path path;
};
