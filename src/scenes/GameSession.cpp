/*
 * Builds the game around a backend and a renderer and ties its parts to the phases of the loop. In
 * the input phase a key script, if there is one, queues its events before the input and the
 * interface read them; the render phase fills one draw list and draws it; the frame end updates
 * adverts and sound and writes changed settings. LoadFirstScene loads one of the two scenes
 * registered here, and Run then drives the loop. The backend's focus and pause callbacks share the
 * focus flag and the remembered volumes.
 */
#include "scenes/GameSession.h"

#include <cctype>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "outcome/display/GamePlayerUIControllor.h"
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Prefs.h"
#include "platform/SaveFailures.h"
#include "platform/SceneRenderer.h"
#include "scenes/MenuScene.h"
#include "scenes/RaceLauncher.h"
#include "scenes/RaceScene.h"
#include "services/ads/AdsIDGrabber.h"
#include "services/ads/MediationAdsController.h"
#include "services/ads/view/HouseAds.h"
#include "services/bridge/HostMessages.h"
#include "services/remote/GameDeactivatorController.h"
#include "services/remote/MoreGamesData.h"
#include "services/social/SocialServices.h"
#include "ui/art/InterfaceSprites.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/DialogBox.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

// The parameter is moved from here and hides the member of the same name, so the body has to read
// this->options.
GameSession::GameSession(Backend& backend, Renderer& renderer, GameSessionOptions options)
    : backend(backend), renderer(renderer), options(std::move(options)) {
  world = std::make_unique<World>();
  World::SetCurrent(world.get());
  loop = std::make_unique<GameLoop>(*world, backend);
  Input::SetCurrent(&input);
  Backend::SetCurrent(&backend);
  input.SetBindings(InputBindings::Load());
  InterfaceSprites::Register();
  ui = std::make_unique<UI>(*world, renderer, input);
  UI::SetCurrent(ui.get());
  if (this->options.script) {
    KeyScriptPlayer::Hooks hooks;
    if (backend.HasWindow()) hooks.screenshot = [&renderer](const std::filesystem::path& file) { return renderer.Screenshot(file); };
    hooks.away = [this](std::int64_t seconds) { GoAway(seconds); };
    scriptPlayer = std::make_unique<KeyScriptPlayer>(std::move(*this->options.script), std::move(hooks));
  }
  // The script pushes its events before input.Update takes the queue, so a scripted key counts in
  // the same frame as a real one would.
  loop->AddHook(LoopPhase::Input, [this] {
    if (InputEventQueue* events = this->backend.Events()) {
      PlayScript(*events);
      input.Update(*events, world->time.unscaledDeltaTime);
    }
    ui->Update();
  });
  if (this->options.drawFrames) loop->AddHook(LoopPhase::Render, [this] { DrawFrame(); });
  // On the desktop every advert is one of our own.
  houseAds = std::make_unique<HouseAds>(*world);
  Ads::SetCurrent(houseAds.get());
  loop->AddHook(LoopPhase::FrameEnd, [this] {
    houseAds->Update();
    MediationAdsController::Instance().Update(world->time.unscaledDeltaTime);
    // The sound manager passes the time on to the sound card.
    AudioManger::Instance().Update(world->time.unscaledDeltaTime);
    // This comes after the updates above, so a volume set earlier in the frame is silenced before
    // the frame is over.
    if (!focused) StayMuted();
    Prefs::SaveIfDirty();
  });
  // Going into a pause saves first and then mutes. Coming out of it leaves the sound off: that
  // waits for the focus callback.
  backend.onApplicationPause = [this](bool paused) {
    if (auto* service = PublicSceneObject::Existing()) service->OnApplicationPause(paused);
    if (paused) SaveAll();
    if (paused) FocusChanged(false);
  };
  backend.onFocusChanged = [this](bool focused) { FocusChanged(focused); };
  // The listener ignores which save failed, because the notice asks SaveFailures for the whole
  // list.
  SaveFailures::SetListener([this](std::string_view) { TellPlayerSaveFailed(); });
  RegisterScenes();
  // On a phone the host sends its settings once the game runs; on the desktop a tester may
  // leave them in a file.
  HostMessages::DeliverSettingsFile();
  AdsIDGrabber::Instance().Start(*world);
  OneSignalController::Start();
  FacebookController::Start();
  GameDeactivatorController::Build(*world);
  MoreGamesData::Instance().StartTheCorouutine(*world);
}

// The callbacks that captured this session are cleared before the objects they use are destroyed.
GameSession::~GameSession() {
  // Nodes go first: their OnDestroy hooks may still reach the loop, the interface and the
  // sound.
  backend.onApplicationPause = nullptr;
  backend.onFocusChanged = nullptr;
  SaveFailures::SetListener(nullptr);
  Ads::SetCurrent(nullptr);
  houseAds.reset();
  loop.reset();
  world.reset();
  UI::SetCurrent(nullptr);
  ui.reset();
  Input::SetCurrent(nullptr);
  // A backend that was made current after this one stays installed.
  if (Backend::Current() == &backend) Backend::SetCurrent(nullptr);
}

void GameSession::RegisterScenes() {
  // The loading page comes with the first scene's module manager, and then lives on.
  GlobalConst::FirstIn = true;
  world->GetPools().Get(UIModuleManager::kPoolName).RegisterTemplate("UIScene/LoadingPage", LoadingPage::Build);
  world->RegisterScene("UIScene", [this](World& w) { BuildMenuScene(w, [this] { loop->Quit(); }); });
  RaceSceneOptions race;
  race.autoplay = options.autoplay;
  race.drawn = backend.HasWindow();
  race.revive = options.revive;
  race.replay = options.replay;
  race.onReplayOver = options.onReplayOver;
  race.recordTo = options.recordTo;
  race.seed = options.seed;
  race.onFinished = [this](const std::string& summary) {
    raceSummary = summary;
    if (options.onRaceFinished) options.onRaceFinished(summary);
  };
  // The flag is set before the callback runs, so RaceRefused() is already true inside it; the loop
  // is told to stop last.
  race.onRefused = [this](const std::string& reason) {
    raceRefused = true;
    if (options.onRaceRefused) options.onRaceRefused(reason);
    loop->Quit();
  };
  // The builder holds its own copy of the race options, so each load of the race starts from the
  // same ones.
  world->RegisterScene("GameScene", [race](World& w) { BuildRaceScene(w, race); });
}

void GameSession::LoadFirstScene(SceneType scene) {
  // Both globals are set before the load. The scene's enum name has to match a name given to
  // RegisterScene.
  GlobalConst::SceneName = scene;
  GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
  world->LoadSceneNow(EnumName(scene));
  // A save that failed while the profile loaded happened before there was a window to say so.
  TellPlayerSaveFailed();
}

void GameSession::PlayScript(InputEventQueue& events) {
  if (!scriptPlayer) return;
  scriptPlayer->Frame(events, world->time.unscaledDeltaTime);
  if (!scriptPlayer->Finished()) return;
  // The reason is copied out before the player is destroyed. With the player gone the next frame
  // returns at once, so onScriptDone runs a single time.
  const std::string failure = scriptPlayer->Failure();
  scriptPlayer.reset();
  if (options.onScriptDone) options.onScriptDone(failure);
}

// It goes through the backend's own callbacks, so the game sees what a real switch away would
// send. The pause saves the profile before the clock moves, and the game resumes with the new time
// already in place.
void GameSession::GoAway(std::int64_t seconds) {
  if (backend.onFocusChanged) backend.onFocusChanged(false);
  if (backend.onApplicationPause) backend.onApplicationPause(true);
  Device::MoveClock(seconds);
  if (backend.onApplicationPause) backend.onApplicationPause(false);
  if (backend.onFocusChanged) backend.onFocusChanged(true);
}

long long GameSession::Run(long long frames) { return loop->Run(frames); }

void GameSession::SaveAll() {
  PlayerData::Instance().SaveData();
  Prefs::Save();
}

void GameSession::FocusChanged(bool focus) {
  // A pause can follow a lost focus, as in GoAway. Without this check the second call would
  // remember the muted volumes, and the player would come back to silence.
  if (focus == focused) return;
  focused = focus;
  AudioDevice& audio = Audio::Get();
  if (focus) {
    audio.SetVolume(AudioCategory::Sound, soundVolumeBeforeMute);
    audio.SetVolume(AudioCategory::Music, musicVolumeBeforeMute);
    return;
  }
  // These are stored even when they are zero, which StayMuted skips, so a player who had the music
  // off gets it back off.
  soundVolumeBeforeMute = audio.Volume(AudioCategory::Sound);
  musicVolumeBeforeMute = audio.Volume(AudioCategory::Music);
  StayMuted();
  // As the pause button does; a bot needs nobody's attention.
  if (options.autoplay) return;
  // Outside a race there is no such display and nothing to pause. Regaining the focus restores the
  // volumes but does not resume the race.
  if (auto* display = world->FindComponent<GamePlayerUIControllor>(true)) display->PuaseButtonOnClick();
}

void GameSession::StayMuted() {
  AudioDevice& audio = Audio::Get();
  // A volume above zero while away means something has set it since the last mute, so it becomes
  // the one to restore.
  if (const float volume = audio.Volume(AudioCategory::Sound); volume > 0.0f) {
    soundVolumeBeforeMute = volume;
    audio.SetVolume(AudioCategory::Sound, 0.0f);
  }
  if (const float volume = audio.Volume(AudioCategory::Music); volume > 0.0f) {
    musicVolumeBeforeMute = volume;
    audio.SetVolume(AudioCategory::Music, 0.0f);
  }
}

void GameSession::TellPlayerSaveFailed() {
  if (!backend.HasWindow() || !SaveFailures::AnyFailing()) return;
  // One message for everything that fails: "The profile and the settings could not be saved".
  std::string text;
  // Each entry is a copy, so lowering its first letter for the middle of the sentence leaves the
  // list alone.
  for (std::string what : SaveFailures::Failing()) {
    if (!text.empty()) {
      text += " and ";
      what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    }
    text += what;
  }
  // The box is built on first need, since a save can fail before any screen has made one.
  DialogBox* box = DialogBox::Instance();
  if (!box) {
    box = DialogBox::Build(*world).GetComponent<DialogBox>();
    box->Init();
  }
  box->ShowDialog(text + " could not be saved", kSaveNoticeSeconds);
}

std::string GameSession::CurrentRaceSummary() const {
  const RaceLauncher* launcher = world->FindComponent<RaceLauncher>(true);
  return launcher ? launcher->Summary() : std::string();
}

void GameSession::DrawFrame() {
  // The list is reused from frame to frame, and the interface is added after the scene.
  drawList.Clear();
  BuildSceneDrawList(*world, drawList);
  ui->Draw(drawList);
  renderer.Draw(drawList);
}
