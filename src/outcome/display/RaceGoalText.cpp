/*
 * Turns the state of the car manager into the small values and words of the goal display. Read
 * fills only the Goal fields that the current mode uses and leaves the others at zero. Text
 * chooses its wording from the mode it is given, so that mode has to be the one the Goal was read
 * under. Nothing is kept between calls.
 */
#include "outcome/display/RaceGoalText.h"

#include <algorithm>

#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"

RaceGoalText::Goal RaceGoalText::Read(const CarManager& cars) {
  Goal goal;
  const CarMove* me = cars.playerCarMove;
  switch (cars.gameLevelModel) {
    case GameLevelModel::Weedout:
      goal.carsIn = static_cast<int>(cars.weedoutCarList.size());
      break;
    case GameLevelModel::WuJing:
      goal.lap = cars.wujinCircleCount;
      goal.metres = me ? static_cast<int>(std::max(0.0f, me->moveLen)) : 0;
      break;
    default:
      // With three laps, a car whose count has reached 4 still reads lap 3, and without a player
      // car the lap reads 1. The upper bound is raised to at least 1 because std::clamp needs its
      // low bound not to exceed its high one, even when the lap count is 0.
      goal.laps = cars.circleCount;
      // Past the line the count stays on the last lap.
      goal.lap = std::clamp(me ? me->circleCount : 1, 1, std::max(1, goal.laps));
      break;
  }
  return goal;
}

std::string RaceGoalText::Text(GameLevelModel mode, const Goal& goal) {
  switch (mode) {
    case GameLevelModel::Weedout:
      return std::to_string(goal.carsIn) + (goal.carsIn == 1 ? " car in" : " cars in");
    case GameLevelModel::WuJing:
      return "Lap " + std::to_string(goal.lap) + "  " + std::to_string(goal.metres) + " m";
    default:
      return "Lap " + std::to_string(goal.lap) + "/" + std::to_string(goal.laps);
  }
}

int RaceGoalText::FieldSize(const CarManager& cars) {
  if (cars.gameLevelModel == GameLevelModel::Weedout) return static_cast<int>(cars.weedoutCarList.size());
  return static_cast<int>(cars.carMoveList.size());
}

const char* RaceGoalText::RankSuffix(int rank) {
  switch (rank) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

bool RaceGoalText::CountsDown(GameLevelModel mode) {
  return mode == GameLevelModel::LimitTime || mode == GameLevelModel::Weedout ||
         mode == GameLevelModel::WuJing;
}

const char* RaceGoalText::ClockLabel(GameLevelModel mode) {
  switch (mode) {
    case GameLevelModel::LimitTime: return "Time left";
    case GameLevelModel::Weedout: return "Next out";
    case GameLevelModel::WuJing: return "Lap time";
    default: return "Time";
  }
}

bool RaceGoalText::ShowsProgress(GameLevelModel mode) { return mode != GameLevelModel::Weedout; }
