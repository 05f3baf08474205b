#pragma once
#include "shared/GameLevelModel.h"

// What a finished race adds to the daily missions and the achievements; the results screen
// reports it once, when it credits the race.
struct RaceProgress {
  bool endless = false;
  bool won = false;
  int propsUsed = 0;
  GameLevelModel mode = GameLevelModel::Rank;
};

// Reports the race; the stars over all levels and the levels passed are read from the profile,
// which holds the race's by then.
void ReportRaceProgress(const RaceProgress& race);
