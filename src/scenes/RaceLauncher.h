#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "scenes/RaceFingerprint.h"

// Watches the race for whoever runs it: once the race screens exist it checks that the race
// can start at all (the loading page then starts it), and when the race has reached its
// results it hands the summary line to whoever asked for it.
class RaceLauncher : public orvik::Component {
 public:
  std::function<void(const std::string& summary)> onFinished;
  std::function<void(const std::string& reason)> onRefused;
  // A race that has not finished after this much race time counts as unfinished.
  static constexpr float kRaceTimeLimit = 900.0f;
  // Nor does one that has stood still (paused, an offer nobody answers) for this long.
  static constexpr float kStandingLimit = 2.0f * kRaceTimeLimit;

  void Update() override;
  // Each fixed step: the race's fingerprint, and the time limits, checked on the race clock so
  // that an unfinished race's summary is the same at any frame rate.
  void FixedUpdate() override;

  // One line of JSON: level, mode, rank, cars, laps, raceTime (the player's race time on the
  // race clock, from go to the finish, the elimination or the time-out), coins, eggs, boxes
  // and smashed (collected), propsUsed, hitsTaken, stars and coinsCredited (what the results
  // wrote to the profile), frontier (the furthest level open), finished (the race reached its
  // results with a verdict; a time-out that was given up is not finished), win, and the
  // fingerprint of every car's every fixed step.
  std::string Summary() const;

 private:
  void Report();

  bool started = false;
  bool reported = false;
  long long stepsSinceStart = 0;
  RaceFingerprint fingerprint;
};
