#include "scenes/RaceScene.h"

#include "data/profile/PlayerData.h"
#include "outcome/OutcomeModules.h"
#include "outcome/display/HintInGameControllor.h"
#include "outcome/display/view/HintFireworks.h"
#include "platform/InterpolatedNode.h"
#include "platform/Device.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/countdown/GameSkillControl.h"
#include "props/drops/DropItemManage.h"
#include "props/effects/PlayerSkills.h"
#include "props/placement/CreatePropManager.h"
#include "props/placement/ItemTemplates.h"
#include "props/projectiles/BehaviourBase.h"
#include "props/projectiles/BehaviourTemplates.h"
#include "props/view/ItemModels.h"
#include "props/view/ProjectileModels.h"
#include "race/camera/CarCameraFeedback.h"
#include "race/camera/CarCameraFollow.h"
#include "race/car/RaceCarBuilder.h"
#include "race/drivers/AutoplayDriver.h"
#include "race/drivers/AutoplayProps.h"
#include "race/drivers/SteeringKeys.h"
#include "race/replay/ReplayDriver.h"
#include "race/rules/CarManager.h"
#include "race/session/GameController.h"
#include "race/session/GameData.h"
#include "race/session/PlayerCommands.h"
#include "race/track/RoadPathManager.h"
#include "race/track/TrackModelRegistry.h"
#include "race/view/CameraOverlays.h"
#include "race/view/CarEffectTemplates.h"
#include "race/view/CharacterTemplates.h"
#include "race/view/KartEngineSound.h"
#include "race/view/TrackModels.h"
#include "scenes/RaceLauncher.h"
#include "scenes/RaceRecorder.h"
#include "ui/modules/GameUIManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void RegisterRaceContent(World& world) {
  RegisterCharacterTemplates(world);
  RegisterCarEffectTemplates(world);
  if (!TrackModelRegistry::Has("Road/Asphalt")) RegisterTrackModels();
  RegisterRaceScreens(world);
}

void RegisterRaceScreens(World& world) {
  Pool& modules = world.GetPools().Get(UIModuleManager::kPoolName);
  OutcomeModules::RegisterTemplates(modules);
  GameSkillControl::RegisterTemplate(modules);
}

RaceSession BuildRaceSession(World& world) {
  // Waking, the controller reads the race's values that every later builder relies on. The
  // race screens sit on their own root, apart from the 3D scene that the end of a race hides.
  RaceSession built;
  Node& session = world.CreateNode("GameController");
  built.data = &session.AddComponent<GameData>();
  built.screens = &world.CreateNode("GameUIManager").AddComponent<GameUIManager>();
  built.controller = &session.AddComponent<GameController>();
  session.AddComponent<PlayerCommands>();
  return built;
}

void BuildRaceScene(World& world, const RaceSceneOptions& options) {
  // Until the race screens exist and the launcher hands over (GameController.StartFromLoading),
  // the scene is loading: no fixed step runs, so every count of steps begins at the same
  // moment at any frame rate.
  world.time.fixedStepsHeld = true;
  HintInGameControllor::SetEffectDresser(options.drawn ? HintFireworks::Dress : HintInGameControllor::EffectDresser{});
  SetTrackModelsMeshed(options.drawn);
  RegisterRaceContent(world);
  // A clip first played in a fixed step would be read from disk there, in the middle of the
  // race: the first crash would stutter.
  AudioManger::Instance().LoadClips();
  // Where the race begins, before anything in it draws a number: a replay puts the rules
  // stream back where its recording found it.
  if (options.replay) Device::Rules().SetState(options.replay->rules);
  ReplayFile start;
  start.seed = options.seed;
  start.rules = Device::Rules().CurrentState();
  PlayerData& profile = PlayerData::Instance();
  start.profile = profile.RaceValues();
  start.character = ReplayFile::CharacterOf(profile.GetSelectedModel());
  // The session first: every later builder relies on the race's values.
  const RaceSession session = BuildRaceSession(world);

  Node& managers = world.CreateNode("Manager");
  // Items only ever meet cars.
  managers.AddComponent<PhysicsWorld>().IgnoreLayerCollision(PhysicsLayers::Item, PhysicsLayers::Item);
  managers.AddComponent<RoadPathManager>();
  managers.AddComponent<PlayerSkills>();

  Node& cars = world.CreateNode("Car");
  Node& player = RaceCarBuilder::BuildPlayerCar(world, &cars, "PlayerCar");
  player.AddComponent<KartEngineSound>();
  CarManager& field = managers.AddComponent<CarManager>();
  field.playerCarTrans = player.Handle();
  for (int slot = 0; slot < CarManager::kSlotCount; ++slot)
    field.opponentCarTrans.push_back(
        RaceCarBuilder::BuildOpponentCar(world, &cars, "Opponent" + std::to_string(slot)).Handle());
  field.SetUpRace();

  Node& eye = world.CreateNode("MainCamera");
  CameraComponent& camera = eye.AddComponent<CameraComponent>();
  camera.fieldOfView = 60.0f;
  camera.farClip = 1500.0f;
  CarCameraFollow& follow = eye.AddComponent<CarCameraFollow>();
  eye.AddComponent<InterpolatedNode>();
  eye.AddComponent<CameraEffect>();
  eye.AddComponent<CarCameraFeedback>();
  if (options.drawn) CameraOverlays::Build(world, follow);
  managers.AddComponent<DropItemManage>().mainCamera = &camera.View();

  ItemTemplates::Register(world, options.drawn ? ItemTemplates::Dresser(ItemModels::Dress) : nullptr);
  BehaviourTemplates::Register(world, options.drawn ? ProjectileModels::Dress : nullptr);
  BehaviourBase::SetEffectPlayer(options.drawn ? ProjectileModels::PlayBlast : nullptr);
  world.CreateNode("CreatePropManager", &managers).AddComponent<CreatePropManager>();

  Node& director = world.CreateNode("RaceLauncher");
  RaceLauncher& launcher = director.AddComponent<RaceLauncher>();
  launcher.onFinished = options.onFinished;
  launcher.onRefused = options.onRefused;
  if (options.replay) {
    director.AddComponent<ReplayDriver>().Play(*options.replay, options.onReplayOver);
    return;
  }
  RaceRecorder& recorder = session.controller->GetNode().AddComponent<RaceRecorder>();
  recorder.Begin(std::move(start), *PlayerCommands::Instance(), options.recordTo);
  launcher.onFinished = [&recorder, finished = options.onFinished](const std::string& summary) {
    recorder.Finish(summary);
    if (finished) finished(summary);
  };
  if (options.autoplay) {
    director.AddComponent<AutoplayDriver>().takeRevive = options.revive;
    director.AddComponent<AutoplayProps>();
  } else {
    director.AddComponent<SteeringKeys>();
  }
}
