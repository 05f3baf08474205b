/*
 * Carries one race from the loaded scene to its results by switching GameData's pause flag,
 * opening race screens and reporting to analytics. Awake fills GameData, StartFromLoading releases
 * the held fixed steps and StartGo clears the pause flag that the record starts with. A time-out
 * goes through Dead to the revive prompt and comes back through Reborn. FinishGame shows the end
 * hint, whose closing callback leads through AfterWinEffect to the ranking or, in an endless race,
 * straight to the results.
 */
#include "race/session/GameController.h"

#include <string>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "outcome/display/HintInGameControllor.h"
#include "outcome/results/MissionBoard.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "props/pickups/LiBaoProp.h"
#include "race/car/AnimatorManager.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/session/RaceReservations.h"
#include "race/track/RoadPathManager.h"
#include "services/analytics/CollectInfoEvent.h"
#include "services/analytics/RaceAnalytics.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/EventLayerController.h"
#include "ui/modules/GameUIManager.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

void ShowModule(UISceneModuleType type) {
  if (GameUIManager* ui = GameUIManager::Instance())
    ui->ShowModule(type);
  else
    Log::Error("GameController: no race interface manager to show ", EnumName(type));
}

void SetEventLayerNothing() {
  if (EventLayerController* layers = EventLayerController::Instance())
    layers->SetEventLayer(EventLayer::Nothing);
}

}  // namespace

void GameController::Awake() {
  RegisterInstance(this);
  GameData* data = GameData::Instance();
  if (!data) {
    // A scene-building fault; a record of its own keeps every later call safe.
    Log::Error("GameController: the race scene has no GameData; one is made here");
    // The pointer comes straight from AddComponent, so Init below runs on the new record without a
    // second instance lookup.
    data = &GetNode().AddComponent<GameData>();
  }
  data->Init();
  GlobalConst::IsReady = true;
  LiBaoProp::isShow = false;
}

void GameController::OnDestroy() { UnregisterInstance(this); }

int GameController::ReportedLevel() {
  PlayerData& player = PlayerData::Instance();
  return player.IsWuJinGameMode() ? 0 : player.GetSelectedLevel();
}

void GameController::StartFromLoading() {
  const GameData* data = GameData::Instance();
  // A record that failed Init ends here: this call neither releases the fixed steps nor sends a
  // start event, so a race that cannot run is not reported as started.
  if (!data || !data->CanRaceStart()) {
    Log::Error("GameController: the race does not start: ",
               data ? data->StartFailure() : std::string("the scene has no GameData"));
    return;
  }
  // Everything the race can need at once is built now, before its first step.
  ReserveForRace(GetWorld());
  // The race counts its steps from here: the scene held them while it loaded.
  GetWorld().time.fixedStepsHeld = false;
  const int level = ReportedLevel();
  RaceAnalytics::Current().LogLevel(RaceAnalytics::LogLevelType::start_level, level);
  CollectInfoEvent::StartLevel(level);
  // What the character screens promised the player, as the kart races it.
  if (const CarManager* cars = CarManager::Instance(); cars && cars->playerCarMove)
    Log::Info("The player's kart ", cars->playerCarID, ": top speed ", cars->playerCarMove->maxSpeed, ", acceleration ",
              cars->playerCarMove->acceleration, ", robot form ", data->ShapeTime, " s");
  if (startAnimation)
    startAnimation();
  else
    ShowModule(UISceneModuleType::GameSkill);
  SetEventLayerNothing();
}

void GameController::Update() { GuideTriggers::DrawOpenedStep(); }

// Fixed steps have been running since StartFromLoading, but the pause flag was still set; clearing
// it is what lets the cars move.
void GameController::StartGo() { GameData::Instance()->SetIsPause(false); }

// Stops music and sounds but leaves the tweens alone, while Dead pauses the tweens and not the
// audio. ResumeGame and Reborn each undo only their own half, so the pairs must not be mixed.
void GameController::PauseGame() {
  GameData::Instance()->SetIsPause(true);
  AudioManger& audio = AudioManger::Instance();
  audio.PauseMusic();
  audio.PauseSound();
}

void GameController::ResumeGame() {
  GameData::Instance()->SetIsPause(false);
  AudioManger& audio = AudioManger::Instance();
  audio.UnPauseMusic();
  audio.UnPauseSound();
}

void GameController::Dead() {
  GameData& data = *GameData::Instance();
  if (data.IsPause()) return;
  // Set before the prompt's routine starts, so a time-out reported again during the wait is turned
  // away by the check above.
  data.SetIsPause(true);
  GetWorld().GetTweens().PauseAll();
  SetEventLayerNothing();
  StartRoutine("IEShowReborn", IEShowReborn());

  PlayerData& player = PlayerData::Instance();
  // Sends the selected level as it is, together with the mode, and not ReportedLevel's 0 for an
  // endless race.
  CollectInfoEvent::SendEvent(
      CollectInfoEvent::EventType::Dead, {"选择模式", player.GetGameMode(), "选择关卡", std::to_string(player.GetSelectedLevel())});
  AudioManger::Instance().PlaySound("TalivenDeath", 1.0f);
}

Routine GameController::IEShowReborn() {
  // Waits in fixed time, not frame time, so the prompt is tied to the steps: at 0.02 s a step, 0.7
  // s is 35 steps.
  co_await WaitForFixedSeconds{kRebornPromptDelay};
  ShowModule(UISceneModuleType::GameReborn);
}

void GameController::Reborn() {
  GetWorld().GetTweens().PlayAll();
  // Dead ignores calls while this flag is set, so without clearing it the next time-out would
  // bring no prompt.
  GameData::Instance()->SetIsPause(false);
  if (CarManager* cars = CarManager::Instance()) cars->Reborn();
}

// Leaves the pause flag as it is: ShowEndGame sets it later, so steps of an unpaused race go on
// behind the hint.
void GameController::FinishGame(bool isWin) {
  const int level = ReportedLevel();
  RaceAnalytics::Current().LogLevel(
      isWin ? RaceAnalytics::LogLevelType::win_level : RaceAnalytics::LogLevelType::lose_level, level);
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(false);
  CarManager* cars = CarManager::Instance();
  // The final place is written before IsWin freezes it.
  if (cars) cars->SetFinalRank();
  // A win makes SetRank ignore later values; after a loss the rank can still change.
  GameData::Instance()->IsWin = isWin;

  if (isWin)
    if (MissionBoard* missions = MissionBoard::Instance()) missions->CheckMission();
  AnimatorManager* driver = cars && cars->playerCarMove ? cars->playerCarMove->animManager : nullptr;
  if (driver) {
    if (isWin)
      driver->Win();
    else
      driver->Fail();
  }

  using HintType = HintInGameControllor::HintType;
  // The hint gets its outcome and callback before its module is shown. The callback is how control
  // returns here once the hint closes.
  if (HintInGameControllor* hint = HintInGameControllor::Instance())
    hint->InitData(isWin ? HintType::Win : HintType::Fail, [this] { AfterWinEffect(); });
  ShowModule(UISceneModuleType::HintInGame);
}

void GameController::AfterWinEffect() {
  if (PlayerData::Instance().IsWuJinGameMode())
    ShowEndGame();
  else
    ShowModule(UISceneModuleType::GameRank);
}

void GameController::ShowEndGame() {
  GameData::Instance()->SetIsPause(true);
  ShowModule(UISceneModuleType::GameEndingScore);
  StartRoutine("IEHide3DObject", IEHide3DObject());
}

Routine GameController::IEHide3DObject() {
  co_await WaitForSeconds{kHide3DObjectDelay};
  Hide3DObject();
}

void GameController::Hide3DObject() {
  if (RoadPathManager* road = RoadPathManager::Instance()) road->DestoryResource();
  // A name the scene does not have is skipped. The nodes are switched off, not removed.
  for (const char* name : {"Car", "Manager"})
    if (Node* node = GetWorld().Find(name)) node->SetActive(false);
}

void GameController::RestartGame() {
  // LoadScene takes no scene argument, so the target has to be stored before the call.
  GlobalConst::SceneName = SceneType::GameScene;
  LoadingPage::LoadScene();
}
