#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "scenes/RaceFingerprint.h"

// Stands in for the loading screen's hand-over: once the race screens exist it checks that
// the race can start at all, then starts it (opening flight, countdown, music). When the race
// has reached its results it hands the summary line to whoever asked for it.
class RaceLauncher : public orvik::Component {
 public:
  std::function<void(const std::string& summary)> onFinished;
  std::function<void(const std::string& reason)> onRefused;
  // A race that has not finished after this much race time counts as unfinished.
  static constexpr float kRaceTimeLimit = 900.0f;

  void FixedUpdate() override;
  void Update() override;

  // One line of JSON: level, mode, rank, cars, laps, raceTime (the seconds the race ran, from
  // go to the finish), coins, eggs, boxes and smashed (collected), propsUsed, hitsTaken,
  // stars and coinsCredited (what the results wrote to the profile), frontier (the furthest
  // level open), finished, win, and the fingerprint of every car's every fixed step.
  std::string Summary(bool finished) const;

 private:
  bool started = false;
  bool reported = false;
  float raceTime = 0.0f;
  RaceFingerprint fingerprint;
};
