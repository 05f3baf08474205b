#pragma once
// A small fixture for the units of car motion, the drivers and the referee: a long
// rectangular loop built from a road row of its own, tables cut down to what a race reads, the
// player's car and four opponent slots built as the race scene builds them, and the referee,
// in a world of their own. Whole races run the real scene (tests/scenes/).
#include <string>
#include <vector>

#include "data/profile/PlayerData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/LevelData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RoadData.h"
#include "data/tables/WuJingScenepathData.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "props/projectiles/BehaviourTemplates.h"
#include "race/car/AnimatorManager.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/car/MechaAnimatorManager.h"
#include "race/car/PlayerWheelsRotation.h"
#include "race/car/RaceCarBuilder.h"
#include "race/rules/CarManager.h"
#include "race/session/PlayerCommands.h"
#include "race/session/GameData.h"
#include "race/track/RoadPathManager.h"
#include "support/TestSupport.h"
#include "ui/sound/AudioManger.h"

namespace racetest {

constexpr int kTrackRow = 900;
constexpr int kLevel = 1;

// Model ids of the test characters: types 1 to 5 at level 1.
inline std::string ModelTable() {
  std::string text =
      "Id,Name,PrefabName,MechaPrefabName,RunSpeed,Acceleration,OppRunSpeed,OppAccleration,"
      "ShapeTime,MaxLevel,SkillLevel,IsUse\n";
  for (int type = 1; type <= 5; ++type)
    for (int level = 1; level <= 5; ++level)
      text += std::to_string(type * 100 + level) + ",Racer" + std::to_string(type) + ",Kart" +
              std::to_string(type) + ",Robot" + std::to_string(type) + ",30,0.1,30,0.1,8,5,5,True\n";
  return text;
}

// Everything a car model, an effect or a projectile can be asked for by name.
inline void RegisterTemplates(orvik::World& world) {
  using namespace orvik;
  Pool& characters = world.GetPools().Get("CharactersPool");
  for (int type = 1; type <= 5; ++type) {
    characters.RegisterTemplate("Kart" + std::to_string(type), [](World& w) -> Node& {
      Node& kart = w.CreateNode("Kart");
      kart.AddComponent<Animator>().SetController(AnimatorManager::DriverController());
      kart.AddComponent<AnimatorManager>();
      const float wheels[4][2] = {{-1, 0}, {1, 0}, {-1, -3}, {1, -3}};
      for (const auto& at : wheels) {
        Node& wheel = w.CreateNode("lun", &kart);
        wheel.localPosition = {at[0], 0.4f, at[1]};
        wheel.AddComponent<PlayerWheelsRotation>();
      }
      return kart;
    });
    characters.RegisterTemplate("Robot" + std::to_string(type), [](World& w) -> Node& {
      Node& robot = w.CreateNode("Robot");
      robot.AddComponent<Animator>().SetController(MechaAnimatorManager::MechaController());
      robot.AddComponent<MechaAnimatorManager>();
      return robot;
    });
  }
  BehaviourTemplates::Register(world);
  Pool& effects = world.GetPools().Get(CarParticleControl::kPoolName);
  for (const char* name : {"FX_taihen01", "FX_huohua02", "explosion", "FX_wudijiasu01_hg",
                           "FX_hudun02", "FX_shandian01_hg", "FX_xuanyun01_hg", "FX_jinbi01_hg"})
    effects.RegisterTemplate(name, [name](World& w) -> Node& { return w.CreateNode(name); });
}

struct Scene {
  orvik::test::TempFolder folder;
  orvik::World world;
  GameData* data = nullptr;
  RoadPathManager* track = nullptr;
  CarManager* manager = nullptr;
  orvik::PhysicsWorld* physics = nullptr;
  orvik::Node* player = nullptr;
  std::vector<orvik::Node*> slots;

  // `levelRow` is the GameLevelData row of the race: laps, time, mode name and opponents.
  explicit Scene(const std::string& levelRow = "1,Test,,30,2,201|301|401|501,Rank,,,900") {
    using namespace orvik;
    World::SetCurrent(&world);
    Files::SetDataFolder(folder.Path());
    PlayerData::ResetInstance();
    AudioManger::ResetInstance();
    Device::SeedAll(7);
    RoadData::Instance().LoadText(
        "Id,Note,Type,Content\n900,Test loop,Asphalt,0*0*0^0*0*1000^-60*0*1000^-60*0*0\n",
        "RoadData");
    ModelData::Instance().LoadText(ModelTable(), "ModelData");
    GameLevelData::Instance().LoadText(
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,"
        "RoadModelName,RoadPointID\n0,Endless,,0,1,,WuJing,,,900\n" + levelRow + "\n",
        "GameLevelData");
    WuJingScenepathData::Instance().LoadText(
        "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime\n1,,,900,60,5,30\n",
        "WuJingScenepathData");
    RegisterTemplates(world);

    Node& managers = world.CreateNode("Manager");
    data = &managers.AddComponent<GameData>();
    // The hands of the player and the bot reach the race through it, as in the race scene.
    managers.AddComponent<PlayerCommands>();
    physics = &managers.AddComponent<PhysicsWorld>();
    track = &world.CreateNode("Road").AddComponent<RoadPathManager>(
        RoadPathManager::TestTrack{kTrackRow, "", ""});
    Node& cars = world.CreateNode("Car");
    player = &RaceCarBuilder::BuildPlayerCar(world, &cars, "PlayerCar");
    for (int slot = 0; slot < CarManager::kSlotCount; ++slot)
      slots.push_back(
          &RaceCarBuilder::BuildOpponentCar(world, &cars, "Opponent" + std::to_string(slot)));
    manager = &managers.AddComponent<CarManager>();
    manager->isTest = true;
    manager->curLevel = kLevel;
    manager->playerCarID = 101;
    manager->opponnetCarIDList = GameLevelData::Instance().GetOpponentList(kLevel);
    manager->playerCarTrans = player->Handle();
    for (Node* slot : slots) manager->opponentCarTrans.push_back(slot->Handle());
  }
  ~Scene() {
    world.DestroyAll();
    world.FlushDestroyed();
    if (orvik::World::Current() == &world) orvik::World::SetCurrent(nullptr);
  }

  CarMove& Car(int index) const { return *manager->carMoveList[index]; }
  CarMove& PlayerCar() const { return *player->GetComponent<CarMove>(); }

  // Sets the race up and lets it run (the start countdown is over).
  bool Start(GameLevelModel mode) {
    if (!manager->isTest) return manager->SetUpRace();
    manager->gameLevelModel = mode;
    const bool started = manager->SetUpRace();
    data->SetIsPause(false);
    return started;
  }

  // One frame holding one fixed step, as at 50 frames a second.
  void Step(int count = 1) {
    orvik::Time& time = world.time;
    for (int i = 0; i < count; ++i) {
      time.deltaTime = time.fixedDeltaTime;
      time.inFixedStep = true;
      world.RunFixedStep();
      time.inFixedStep = false;
      world.RunUpdate();
      world.GetRoutines().Tick(time.fixedDeltaTime, time.fixedDeltaTime);
      world.FlushDestroyed();
    }
  }

  // Holds every car still, so a test can place them by hand.
  void Freeze() const {
    for (CarMove* car : manager->carMoveList) {
      car->isRunning = false;
      car->speed = 0.0f;
    }
  }
};

}  // namespace racetest
