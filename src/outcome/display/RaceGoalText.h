#pragma once
#include <string>

#include "shared/GameLevelModel.h"

class CarManager;

// What the display says about the race's goal, mode by mode: the laps of a race to the line,
// the cars still in and the next elimination of a Weedout race, the lap and the distance of
// the endless race; whether its clock counts the time raced or the time left, and under
// which name.
namespace RaceGoalText {

struct Goal {
  int lap = 0;
  int laps = 0;
  int carsIn = 0;
  int metres = 0;
  bool operator==(const Goal&) const = default;
};

Goal Read(const CarManager& cars);
std::string Text(GameLevelModel mode, const Goal& goal);
// A Weedout race's places are counted among the cars still in.
int FieldSize(const CarManager& cars);
// "st", "nd", "rd", "th" after a place.
const char* RankSuffix(int rank);
// The clock counts down a time budget in these modes and counts the race up in the others.
bool CountsDown(GameLevelModel mode);
const char* ClockLabel(GameLevelModel mode);
// The track bar: not in a Weedout race, where nobody races to a line.
bool ShowsProgress(GameLevelModel mode);

}  // namespace RaceGoalText
