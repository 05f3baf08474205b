/*
 * Follows one race from the end of screen creation to a single report. Update waits for the
 * screens, then checks once whether the race can start; from there FixedUpdate adds each step to
 * the fingerprint until the results screen shows or a time limit passes. Summary then gathers the
 * figures from the race singletons and the profile into one JSON line. `started` and `reported`
 * carry the state between the two updates, so a race ends in either a refusal or a summary, not
 * both.
 */
#include "scenes/RaceLauncher.h"

#include <algorithm>
#include <cstdio>

#include "data/profile/PlayerData.h"
#include "outcome/results/GameEndingScoreControllor.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/track/RoadPathManager.h"
#include "shared/EnumNames.h"
#include "ui/modules/GameUIManager.h"

using namespace orvik;

namespace {
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Why the race cannot start, or empty when it can.
std::string StartProblem() {
  const GameData* data = GameData::Instance();
  const RoadPathManager* track = RoadPathManager::Instance();
  const CarManager* cars = CarManager::Instance();
  if (!data) return "the scene has no race record";
  // Each null check comes before the question put to that object, and the first problem found is
  // the one reported.
  if (!data->CanRaceStart()) return data->StartFailure();
  if (!track) return "the scene has no track";
  if (!track->StartError().empty()) return track->StartError();
  if (!cars) return "the scene has no race manager";
  if (!cars->CanRaceStart()) return cars->StartFailure();
  return {};
}
}  // namespace

std::string RaceLauncher::Summary() const {
  const CarManager* cars = CarManager::Instance();
  const GameData* data = GameData::Instance();
  const GameUIManager* ui = GameUIManager::Instance();
  // A summary forced by a time limit comes without the results screen, so `finished` is false
  // there even if a verdict is already set.
  const bool atResults = ui && ui->curBoxType == UISceneModuleType::GameEndingScore;
  const bool finished = atResults && cars && cars->verdict != CarManager::Verdict::None &&
                        cars->verdict != CarManager::Verdict::TimeOut;
  PlayerData& player = PlayerData::Instance();
  const CarMove* me = cars ? cars->playerCarMove : nullptr;
  // A player out of time is placed last, as the ranking screen shows it: the live place they
  // held when the clock ran out was never a result.
  const bool timedOut = cars && cars->verdict == CarManager::Verdict::TimeOut;
  // Time-out outranks the rest: with 6 cars in the list it gives 6, even if finalRank holds 2.
  // Otherwise a finalRank above 0 wins, and the live rank serves while none is set.
  const int rank = timedOut               ? static_cast<int>(cars->carMoveList.size())
                   : cars && cars->finalRank > 0 ? cars->finalRank
                                                 : (data ? data->rank() : 0);
  // Level 0 marks a race in the mode IsWuJinGameMode tests for, where the selected level does not
  // apply.
  std::string line = "{\"level\":" + std::to_string(player.IsWuJinGameMode() ? 0 : player.GetSelectedLevel());
  line += ",\"mode\":\"" + std::string(cars ? EnumName(cars->gameLevelModel) : "") + "\"";
  line += ",\"rank\":" + std::to_string(rank);
  line += ",\"cars\":" + std::to_string(cars ? cars->carMoveList.size() : 0);
  // The car counts the lap it is on; the summary counts the laps behind it.
  line += ",\"laps\":" + std::to_string(me ? std::max(0, me->circleCount - 1) : 0);
  line += ",\"raceTime\":" + Fixed(cars ? cars->PlayerRaceTime() : 0.0f);
  line += ",\"coins\":" + std::to_string(data ? data->curCoin() : 0);
  line += ",\"eggs\":" + std::to_string(data ? data->curEggCount : 0);
  line += ",\"boxes\":" + std::to_string(data ? data->curBoxCount : 0);
  line += ",\"smashed\":" + std::to_string(data ? data->crashCarCount() : 0);
  line += ",\"propsUsed\":" + std::to_string(data ? data->itemUseCount() : 0);
  line += ",\"hitsTaken\":" + std::to_string(data ? data->beHitCount() : 0);
  // Left null unless the race finished, so the stars and coins credited below read 0 for a
  // time-out or an abandoned race.
  const GameEndingScoreControllor* results = finished ? GameEndingScoreControllor::Instance() : nullptr;
  line += ",\"stars\":" + std::to_string(results ? results->creditedStars : 0);
  line += ",\"coinsCredited\":" + std::to_string(results ? results->creditedCoins : 0);
  line += ",\"frontier\":" + std::to_string(player.GetCurrentChallengeLevel());
  line += std::string(",\"finished\":") + (finished ? "true" : "false");
  line += std::string(",\"win\":") + (data && data->IsWin ? "true" : "false");
  line += ",\"fingerprint\":\"" + fingerprint.Text() + "\"}";
  return line;
}

void RaceLauncher::Update() {
  if (started) return;
  if (const GameUIManager* ui = GameUIManager::Instance(); ui && ui->IsCreating()) return;
  // Set before the check, so a refused race is not checked and refused again on the next frame.
  started = true;
  if (const std::string problem = StartProblem(); !problem.empty()) {
    Log::Error("The race cannot start: ", problem);
    // Keeps FixedUpdate from sending a summary after the refusal.
    reported = true;
    if (onRefused) onRefused(problem);
  }
}

void RaceLauncher::FixedUpdate() {
  if (!started || reported) return;
  const World& world = GetWorld();
  // The results are noticed in the step that shows them, so the fingerprint covers the same
  // steps at any frame rate.
  const GameUIManager* ui = GameUIManager::Instance();
  // Tested before AddStep, so the step that finds the results showing adds nothing to the
  // fingerprint.
  if (ui && ui->curBoxType == UISceneModuleType::GameEndingScore) {
    Report();
    return;
  }
  const CarManager* cars = CarManager::Instance();
  if (cars) fingerprint.AddStep(*cars);
  const bool racedTooLong = cars && cars->raceSteps > world.time.StepsIn(kRaceTimeLimit);
  // This counter grows with every step that gets here, even while raceSteps stands still, so a
  // race that stops advancing still ends.
  if (racedTooLong || ++stepsSinceStart > world.time.StepsIn(kStandingLimit)) Report();
}

void RaceLauncher::Report() {
  // Set before the callback runs, so later fixed steps return early and the summary goes out once.
  reported = true;
  if (onFinished) onFinished(Summary());
}
