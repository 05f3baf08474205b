#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "data/tables/ModelData.h"
#include "data/tables/PropConfigData.h"
#include "data/tables/RewardData.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/headless/HeadlessAudio.h"
#include "props/countdown/GameSkillControl.h"
#include "race/session/GameController.h"
#include "race/session/GameData.h"
#include "scenes/RaceScene.h"
#include "services/analytics/RaceAnalytics.h"
#include "ui/UIHarness.h"
#include "ui/modules/GameUIManager.h"
#include "ui/sound/AudioManger.h"

namespace orvik::test {

// Small tables a race can start from: every prop the race reads, two characters (type 1 with
// its bonus from level 3, type 3 from level 5), one level with two fruit drops.
inline constexpr std::string_view kPropTable =
    "Id,AddCoin,SkillTime,VertigoTime,IconName,PropRate,NPCPropRate\n"
    "11,0,5,1.5,prop_speed,0,0\n"
    "12,0,4,0,skill_flybomb,0,0\n"
    "13,0,6,0,skill_shield,0,0\n"
    "14,0,8,0,prop_robot,0.3,0\n"
    "15,0,0,2.5,prop_missile,0.7,0.2\n"
    "16,0,0,1,prop_banana,0,0.8\n"
    "17,0,7,3,prop_mushroom,0,0\n"
    "18,0,9,0,prop_fireball,0,0\n"
    "19,0,0,2,prop_mine,0,0\n"
    "20,0,10,1.2,prop_gloves,0,0\n"
    "21,0,3,0,prop_ink,0,0\n"
    "22,0,0,2.2,prop_greenshell,0,0\n"
    "23,0,0,2.2,prop_redshell,0,0\n"
    "24,0,0,3.5,prop_lightning,0,0\n"
    "25,0,2,0,prop_speed,0,0\n";

// One row of a character table with only the columns the race reads.
inline std::string ModelRow(int id, std::string_view name, float shapeTime, int skillLevel) {
  return std::to_string(id) + "," + std::string(name) + "," + std::to_string(shapeTime) + ",5," +
         std::to_string(skillLevel) + "\n";
}

struct RecordingAnalytics : RaceAnalytics {
  void LogLevel(LogLevelType type, int level) override { levels.emplace_back(type, level); }
  void StartLevel(int level) override { starts.push_back(level); }
  void SendEvent(std::string_view eventType, EventParams params) override {
    events.emplace_back(eventType);
    lastParams.assign(params.begin(), params.end());
  }
  std::vector<std::pair<LogLevelType, int>> levels;
  std::vector<int> starts;
  std::vector<std::string> events;
  std::vector<std::string> lastParams;
};

// The session part of the real race scene, without track and cars: the race record, the
// module manager with the race screens and the controller, run by the real loop in a fresh
// data folder, with small tables and a silent recording sound card.
class RaceSceneHarness : public DataFixture {
 protected:
  RaceSceneHarness() {
    PlayerData::ResetInstance();
    AudioManger::ResetInstance();
    Audio::Set(&audio);
    previousAnalytics = RaceAnalytics::SetCurrent(&analytics);
    Device::SeedAll(7);
    PropConfigData::Instance().LoadText(kPropTable, "Data/PropConfigData");
    SetModels(3);
    LevelData::Instance().LoadText(
        "Id,DropItemRewardIdList,DropItemRewardIdListCount\n1,1|2,1|4\n2,,\n", "Data/LevelData");
    RewardData::Instance().LoadText("Id,Name,ItemType,IconName\n1,Apple,Apple,apple\n2,Pear,Pear,pear\n",
                                    "Data/RewardData");
    PlayerData& player = PlayerData::Instance();
    player.SetGameMode("Level");
    player.SetSelectedLevel(1);
    player.SetSelectedModel(103);
    // The sound manager's clock runs once a frame, as the app runs it.
    ui.loop.AddHook(LoopPhase::FrameEnd,
                    [this] { AudioManger::Instance().Update(ui.world.time.unscaledDeltaTime); });
  }
  ~RaceSceneHarness() override {
    RaceAnalytics::SetCurrent(previousAnalytics);
    Audio::Set(nullptr);
    AudioManger::ResetInstance();
    PlayerData::ResetInstance();
  }

  // Type 1 (bonus from `type1SkillLevel`) and type 3 (bonus from level 5), levels 1 to 5 each.
  static void SetModels(int type1SkillLevel) {
    std::string table = "Id,Name,ShapeTime,MaxLevel,SkillLevel\n";
    for (int level = 1; level <= 5; ++level) table += ModelRow(100 + level, "Tobi", 5.0f, type1SkillLevel);
    for (int level = 1; level <= 5; ++level) table += ModelRow(300 + level, "Otto", 6.0f, 5);
    ModelData::Instance().LoadText(table, "Data/ModelData");
  }

  // Builds the race scene's session with its screens and runs frames until every module
  // exists.
  void BuildScene() {
    GlobalConst::SceneName = SceneType::GameScene;
    RegisterRaceScreens(ui.world);
    const RaceSession session = BuildRaceSession(ui.world);
    data = session.data;
    manager = session.screens;
    controller = session.controller;
    for (int frame = 0; frame < 200 && (frame == 0 || manager->IsCreating()); ++frame) ui.Frames(1);
    ASSERT_FALSE(manager->IsCreating());
  }

  bool Showing(UISceneModuleType type) const {
    const Node* node = manager->GetBoxNode(type);
    return node && node->ActiveSelf();
  }
  int Played(std::string_view clip) const {
    int count = 0;
    for (const std::string& path : audio.PlayedSounds()) count += path == SoundClips::PathOf(clip);
    return count;
  }

  UIHarness ui;
  HeadlessAudio audio;
  RecordingAnalytics analytics;
  RaceAnalytics* previousAnalytics = nullptr;
  GameData* data = nullptr;
  GameUIManager* manager = nullptr;
  GameController* controller = nullptr;
};

}  // namespace orvik::test
