#include "scenes/GameSession.h"

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneRenderer.h"
#include "scenes/RaceLauncher.h"
#include "scenes/RaceScene.h"
#include "ui/menu/DemoScene.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

GameSession::GameSession(Backend& backend, Renderer& renderer, GameSessionOptions options)
    : backend(backend), renderer(renderer), options(std::move(options)) {
  world = std::make_unique<World>();
  World::SetCurrent(world.get());
  loop = std::make_unique<GameLoop>(*world, backend);
  Input::SetCurrent(&input);
  ui = std::make_unique<UI>(*world, renderer, input);
  UI::SetCurrent(ui.get());
  loop->AddHook(LoopPhase::Input, [this] {
    if (InputEventQueue* events = this->backend.Events()) input.Update(*events, world->time.unscaledDeltaTime);
    ui->Update();
  });
  loop->AddHook(LoopPhase::Render, [this] { DrawFrame(); });
  loop->AddHook(LoopPhase::FrameEnd, [this] {
    AudioManger::Instance().Update(world->time.unscaledDeltaTime);
    Audio::Get().Update(world->time.unscaledDeltaTime);
    Prefs::SaveIfDirty();
  });
  backend.onApplicationPause = [this](bool paused) {
    if (auto* service = PublicSceneObject::Existing()) service->OnApplicationPause(paused);
    if (paused) SaveAll();
  };
  RegisterScenes();
}

GameSession::~GameSession() {
  // Nodes go first: their OnDestroy hooks may still reach the loop, the interface and the
  // sound.
  backend.onApplicationPause = nullptr;
  loop.reset();
  world.reset();
  UI::SetCurrent(nullptr);
  ui.reset();
  Input::SetCurrent(nullptr);
}

void GameSession::RegisterScenes() {
  world->RegisterScene("UIScene", [this](World& w) { BuildDemoScene(w, [this] { loop->Quit(); }); });
  RaceSceneOptions race;
  race.autoplay = options.autoplay;
  race.drawn = backend.HasWindow();
  race.onFinished = [this](const std::string& summary) {
    raceSummary = summary;
    if (options.onRaceFinished) options.onRaceFinished(summary);
  };
  race.onRefused = [this](const std::string& reason) {
    raceRefused = true;
    if (options.onRaceRefused) options.onRaceRefused(reason);
    loop->Quit();
  };
  world->RegisterScene("GameScene", [race](World& w) { BuildRaceScene(w, race); });
}

void GameSession::LoadFirstScene(bool demo) {
  // Until the menus exist the game goes straight into the race the profile has selected.
  GlobalConst::SceneName = demo ? SceneType::UIScene : SceneType::GameScene;
  world->LoadSceneNow(demo ? "UIScene" : "GameScene");
}

long long GameSession::Run(long long frames) { return loop->Run(frames); }

void GameSession::SaveAll() {
  if (!PlayerData::Instance().SaveData()) Log::Error("The profile could not be saved");
  Prefs::Save();
}

std::string GameSession::CurrentRaceSummary() const {
  const RaceLauncher* launcher = world->FindComponent<RaceLauncher>(true);
  return launcher ? launcher->Summary(false) : std::string();
}

void GameSession::DrawFrame() {
  drawList.Clear();
  BuildSceneDrawList(*world, drawList);
  ui->Draw(drawList);
  renderer.Draw(drawList);
}
