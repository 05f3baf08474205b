/*
 * Turns the parsed launch options into a running game and an exit status. Run works in a fixed
 * order: clock and level check, the locked data folder with preferences and profile, the replay,
 * the backend, the random seed, and last the session, which plays until it is told to stop. The
 * session reports back through callbacks that print summaries, start the next level or quit. They
 * leave their verdict in scriptFailed and replayDiffered, which Run reads once the loop has ended.
 */
#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/InstalledResources.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "platform/DataFolderLock.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SaveFailures.h"
#include "platform/SceneRenderer.h"
#include "platform/Settings.h"
#include "platform/StopSignals.h"
#include "platform/headless/CountingRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameSession.h"
#include "ui/guide/GuideSteps.h"
#include "ui/loading/LoadingPage.h"

#if ORVIK_HAS_WEB
#include "platform/curl/CurlWeb.h"
#endif
#if ORVIK_HAS_WINDOW
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlPrefPath.h"
#endif

using namespace orvik;

App::App(LaunchOptions launch) : options(std::move(launch)) {}

// By default members are destroyed in reverse order of declaration, which would take replay before
// the session that holds a pointer to it. Resetting by hand puts the session first.
App::~App() {
  // The game goes first: its nodes' OnDestroy hooks may still reach the sound and the
  // renderer.
  session.reset();
  // Each globally set pointer is cleared before its owner lets go of the object, so nothing can
  // reach a destroyed one through it. The backend goes last, since a windowed run's renderer was
  // obtained from it.
  Web::SetCurrent(nullptr);
  web.reset();
  Audio::Set(nullptr);
  audio.reset();
  SetCurrentRenderer(nullptr);
  headlessRenderer.reset();
  backend.reset();
}

// The folder must exist and the lock be settled before preferences and profile are loaded, so a
// second instance is turned away before it has read anything it could later write back.
bool App::OpenDataFolder() {
  std::filesystem::path folder;
  if (options.dataDir) {
    folder = *options.dataDir;
  } else {
#if ORVIK_HAS_WINDOW
    folder = SdlPrefPath();
#endif
    // Reached in a build without a window, or when SDL gives no path. Without HOME the folder
    // lands under the working folder.
    if (folder.empty()) {
      const char* home = std::getenv("HOME");
      folder = std::filesystem::path(home ? home : ".") / ".local/share/orvik-kart";
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The second test catches a path that is still no folder although no error was reported; the
  // message then says "not a folder".
  if (error || !std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "orvik-kart: cannot use the data folder %s: %s\n",
                 folder.string().c_str(), error ? error.message().c_str() : "not a folder");
    return false;
  }
  std::string lockProblem;
  // Only a folder in use stops the start. One that cannot be locked at all costs the player a
  // warning, not the game.
  switch (DataFolderLock::Acquire(folder, lockProblem)) {
    case DataFolderLock::Result::Locked:
      break;
    case DataFolderLock::Result::InUse:
      std::fprintf(stderr,
                   "orvik-kart: %s. Close the other one first, or give this one its own folder with "
                   "--data-dir.\n",
                   lockProblem.c_str());
      return false;
    case DataFolderLock::Result::Unlocked:
      Log::Warning("The data folder cannot be locked (", lockProblem,
                   "); two instances on it at once would overwrite each other's saves");
      break;
  }
  Files::SetDataFolder(folder);
  Prefs::Load();
  // The defaults are saved before OpenBackend loads the display and accessibility settings, so
  // this run already uses them.
  if (options.resetSettings) {
    Settings::ResetToDefaults();
    Prefs::Save();
  }
  // The profile loads (or starts from its default document) before anything reads it.
  PlayerData::Instance();
  return true;
}

// Needs the preferences loaded. On success backend and renderer are set, but audio may still be
// null in a window.
bool App::OpenBackend() {
  DisplaySettings display = DisplaySettings::Load();
  display.ApplyInterfaceScale();
  AccessibilitySettings::SetCurrent(AccessibilitySettings::Load());
  // The command line's choices are for this run: nothing here is written back.
  if (options.fullscreen) display.fullscreen = *options.fullscreen;
  if (options.width && options.height) {
    display.width = *options.width;
    display.height = *options.height;
  }
  // A cap replaces vsync as the pacing. "--fps-cap none" arrives as 0, which turns vsync off and
  // sets no cap.
  if (options.fpsCap) {
    display.vsync = false;
    display.frameCap = *options.fpsCap;
  }
  if (options.headless) {
    auto headless = std::make_unique<HeadlessBackend>();
    // A rate of 50 makes each frame 0.02 seconds long; without the option the backend keeps its
    // own default.
    if (options.frameRate) headless->SetFrameSeconds(1.0f / static_cast<float>(*options.frameRate));
    headless->SetFullscreen(display.fullscreen);
    headless->SetWindowSize({display.width, display.height});
    headless->SetVsync(display.vsync);
    headless->SetFrameCap(display.frameCap);
    backend = std::move(headless);
    // The silent sound card of tests and bots still times its clips, so a headless run asks
    // for sounds exactly as a windowed one does.
    audio = std::make_unique<HeadlessAudio>();
    Audio::Set(audio.get());
    headlessRenderer = std::make_unique<CountingRenderer>(glm::ivec2(display.width, display.height));
    renderer = headlessRenderer.get();
    SetCurrentRenderer(renderer);
    return true;
  }
  // Stays the reason given in a build without window code; otherwise Create gets it to fill in.
  std::string error = "this build has no window";
#if ORVIK_HAS_WINDOW
  SdlWindowOptions window;
  window.width = display.width;
  window.height = display.height;
  window.fullscreen = display.fullscreen;
  window.vsync = display.vsync;
  window.frameCap = display.frameCap;
  if (auto sdl = SdlBackend::Create(window, error)) {
    // The raw pointer stays valid after the move below, which hands over ownership without moving
    // the backend object itself.
    renderer = &sdl->GetRenderer();
    renderer->KeepFramesForScreenshots(options.screenshot.has_value());
    SetCurrentRenderer(renderer);
    backend = std::move(sdl);
    std::string audioError;
    if ((audio = SdlAudio::Create(audioError)))
      Audio::Set(audio.get());
    else
      Log::Warning("No sound: ", audioError);
    return true;
  }
#endif
  std::fprintf(stderr,
               "orvik-kart: no display is available (%s). Run with --headless to play without a "
               "window (for example: orvik-kart --headless --frames 600).\n",
               error.c_str());
  return false;
}

// With neither option the profile's own mode and level stand.
void App::ChooseRace() {
  PlayerData& player = PlayerData::Instance();
  if (options.noTutorial) GuideSteps::SkipTutorial(player);
  if (options.endless) {
    player.SetGameMode("WuJin");
  } else if (options.level) {
    player.SetGameMode("Level");
    player.SetSelectedLevel(*options.level);
  }
}

// Only the end of the range needs testing, since the parser refuses a range that runs backwards.
// With 40 rows, "--levels 38-41" fails on 41.
bool App::LevelExists() const {
  if (!options.level) return true;
  const int levels = LevelData::Instance().GetDataRow();
  const int last = options.lastLevel.value_or(*options.level);
  if (last <= levels) return true;
  std::fprintf(stderr, "orvik-kart: there is no level %d; the levels are 1 to %d\n", last, levels);
  return false;
}

// A bot with a script starts in the menu, because the script is what walks it to its races.
bool App::StartsInRace() const {
  return options.level || options.endless || options.replay || (options.autoplay && !options.script);
}

// "last.replay" goes to the data folder, while "./last.replay" has a parent path and is used as
// given.
std::filesystem::path App::InDataFolder(const std::filesystem::path& name) {
  return name.has_parent_path() ? name : Files::DataFolder() / name;
}

bool App::LoadReplay() {
  const std::filesystem::path path = InDataFolder(*options.replay);
  std::string problem;
  std::optional<ReplayFile> file;
  std::error_code error;
  // The size is tested before reading, so an oversized file is never brought into memory.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error)
    problem = "it cannot be read (" + error.message() + ")";
  else if (size > ReplayFile::kMaxBytes)
    problem = "it is larger than any replay";
  else if (const std::optional<std::string> text = Files::ReadFile(path))
    file = ReplayFile::Decode(*text, problem);
  else
    problem = "it cannot be read";
  // A decoded file must also agree with itself and with this game's character tables; with other
  // values the race could not be expected to end as recorded.
  if (file && JsonText::GetInt(file->profile, "SelectedModel") != file->character.id) {
    problem = "its character and its profile values disagree";
    file.reset();
  } else if (file && ReplayFile::CharacterOf(file->character.id) != file->character) {
    problem = "it was recorded with other character values than this game's tables hold";
    file.reset();
  }
  if (!file) {
    std::fprintf(stderr, "orvik-kart: the replay %s cannot be played: %s\n", path.string().c_str(), problem.c_str());
    return false;
  }
  replay = std::move(file);
  // Nothing the replayed race pays is written: the player's own profile stays as it is.
  PlayerData::Instance().TakeReplayValues(replay->profile);
  return true;
}

void App::EndReplay(const std::string& summary) {
  // Both the finished race and the end of the recording can lead here; the first call decides and
  // later ones are ignored.
  if (replayEnded) return;
  replayEnded = true;
  std::printf("%s\n", summary.c_str());
  std::fflush(stdout);
  // A race left before its results has no line to hold the replay to.
  if (!replay->summary.empty() && summary != replay->summary) {
    replayDiffered = true;
    std::fprintf(stderr, "orvik-kart: the replay did not end as its recording did\n  recorded: %s\n  replayed: %s\n",
                 replay->summary.c_str(), summary.c_str());
  }
  session->Quit();
}

std::optional<std::string> App::ReadScript(std::string& problem) const {
  std::ifstream file(*options.script, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  // Copying an empty file sets the fail bit on text, not on file, so an empty script is returned
  // as empty text and left to the parser to judge.
  if (!file) {
    problem = "the file cannot be read";
    return std::nullopt;
  }
  return text.str();
}

// Progress is kept in the profile's selected level: with "--levels 3-5" the calls select 4, then
// 5, then return false. Without --levels the first call returns false.
bool App::RaceNextLevel() {
  PlayerData& player = PlayerData::Instance();
  if (!options.lastLevel || player.GetSelectedLevel() >= *options.lastLevel) return false;
  // The same profile races on, as a player taking one level after the other would.
  player.SetSelectedLevel(player.GetSelectedLevel() + 1);
  GlobalConst::SceneName = SceneType::GameScene;
  LoadingPage::LoadScene();
  return true;
}

int App::Run() {
  UseResourcesBesideTheGame();
  // First of all, so a stop that comes once anything may be written saves it.
  if (options.headless) StopSignals::Install();
  // Before the profile loads: its recovery times are read against this clock.
  if (options.clock) Device::SetClock(*options.clock, options.headless);
  // Checked before anything is written, so a mistyped level leaves no trace.
  if (!LevelExists()) return 2;
  // The replay comes after the data folder, since a bare file name is looked up there and the
  // loaded profile takes on the replay's values.
  if (!OpenDataFolder()) return 1;
  if (options.replay && !LoadReplay()) return 2;
  if (!OpenBackend()) return 1;
  // The recorded seed takes the place of --seed, and is set before the session exists.
  Device::SeedAll(replay ? replay->seed : options.seed);
#if ORVIK_HAS_WEB
  web = std::make_unique<CurlWeb>();
  Web::SetCurrent(web.get());
#endif

  GameSessionOptions game;
  game.autoplay = options.autoplay;
  game.revive = options.revive;
  game.seed = options.seed;
  // Headless, a script's clicks are hit-tested against the interface as it is laid out, so
  // only a run without one leaves the frames undrawn.
  game.drawFrames = !options.headless || options.script;
  if (options.record) game.recordTo = InDataFolder(*options.record);
  if (replay) {
    game.replay = &*replay;
    // Past the end of a recording that never reached its results, the race stands as it was
    // left.
    game.onReplayOver = [this] { EndReplay(session->CurrentRaceSummary()); };
  }
  if (options.script) {
    std::string problem;
    const auto text = ReadScript(problem);
    // An unreadable file and a script that does not parse both leave game.script empty, so one
    // message serves both with the reason in problem.
    if (text) game.script = KeyScript::Parse(*text, problem);
    if (!game.script) {
      std::fprintf(stderr, "orvik-kart: the script %s cannot be played: %s\n", options.script->string().c_str(),
                   problem.c_str());
      return 2;
    }
    if (game.script->TakesScreenshots()) renderer->KeepFramesForScreenshots(true);
    // These callbacks use session through this, and it is assigned only further down, so they must
    // not be called while GameSession is being constructed.
    game.onScriptDone = [this](const std::string& failure) {
      if (!failure.empty()) {
        std::fprintf(stderr, "orvik-kart: the script stopped at %s\n", failure.c_str());
        scriptFailed = true;
      }
      session->Quit();
    };
  }
  // A replay is compared and ended, a player's own race goes on to its results untouched, and only
  // a bot's race prints its summary here.
  game.onRaceFinished = [this](const std::string& summary) {
    if (replay) {
      EndReplay(summary);
      return;
    }
    if (!options.autoplay) return;
    std::printf("%s\n", summary.c_str());
    std::fflush(stdout);
    // A script walks on from the results itself.
    if (!options.script && !RaceNextLevel()) session->Quit();
  };
  game.onRaceRefused = [](const std::string& reason) {
    std::fprintf(stderr, "orvik-kart: the race cannot start: %s\n", reason.c_str());
  };
  session = std::make_unique<GameSession>(*backend, *renderer, std::move(game));
  // The mode and level must be in the profile before the first scene loads.
  ChooseRace();
  session->LoadFirstScene(StartsInRace() ? SceneType::GameScene : SceneType::UIScene);
  const long long frames = session->Run(options.frames);
  Log::Info("orvik-kart: stopped after ", frames, " frames");
  // Saving comes before every return below, so a failed script or replay still saves, and
  // ExitStatus sees whether this last save worked.
  session->SaveAll();
  if (session->RaceRefused() || scriptFailed || replayDiffered) return 1;
  // A bot stopped in mid-race, for example by --frames, has no finished summary, so the race is
  // reported as it stands.
  if (options.autoplay && session->RaceSummary().empty()) {
    const std::string summary = session->CurrentRaceSummary();
    if (!summary.empty()) std::printf("%s\n", summary.c_str());
  }
  if (options.screenshot && !renderer->Screenshot(*options.screenshot)) {
    std::fprintf(stderr, "orvik-kart: could not write the screenshot %s\n", options.screenshot->string().c_str());
    return 1;
  }
  return ExitStatus();
}

// A failed save outranks the signal: after SIGTERM (15) the status is normally 143, but 3 if
// progress was lost.
int App::ExitStatus() const {
  if (SaveFailures::AnyFailing()) {
    std::fprintf(stderr, "orvik-kart: progress could not be saved; see the log above\n");
    return 3;
  }
  if (const int signal = StopSignals::Received()) return 128 + signal;
  return 0;
}
