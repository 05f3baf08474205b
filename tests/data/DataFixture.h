#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "data/profile/PlayerData.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SaveFailures.h"
#include "support/TestSupport.h"

namespace orvik::test {

// A fresh data folder and preferences store, with the shipped resources, for each test.
class DataFixture : public ::testing::Test {
 protected:
  DataFixture() {
    Files::SetDataFolder(dataFolder.Path());
    SaveFailures::Reset();
    Prefs::Load();
    Resources::SetRoot(SourceDir() / "resources");
  }
  ~DataFixture() override {
    Prefs::Reset();
    SaveFailures::Reset();
  }

  // A resource folder of our own, for tables written by the test.
  std::filesystem::path UseFixtureResources() {
    Resources::SetRoot(resourceFolder.Path());
    return resourceFolder.Path();
  }
  void WriteResource(std::string_view path, std::string_view text) {
    std::filesystem::path file = resourceFolder.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // A player who has been through the tutorial: no step waits on any screen.
  static void PastTheTutorial() {
    PlayerData& player = PlayerData::Instance();
    for (const auto& [step, name] : EnumNames<UIGuideType>::members) player.SetUIGuideToFalse(step);
    player.SetIsUIGuideEndToTrue();
    player.SetNewPlayerToFalse();
  }

  TempFolder dataFolder;
  TempFolder resourceFolder;
};

// The profile made afresh for each test; Restart starts it again as the next run would.
class ProfileFixture : public DataFixture {
 protected:
  ProfileFixture() { PlayerData::ResetInstance(); }
  ~ProfileFixture() override { PlayerData::ResetInstance(); }

  PlayerData& Restart() {
    PlayerData::ResetInstance();
    return PlayerData::Instance();
  }
};

}  // namespace orvik::test
