#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

// Sequences one race: told when loading has finished, when the countdown ends, when the
// player pauses or resumes, when a timed race runs out, when the player revives and when the
// race is over, it flips the global pause flag, opens the right race screen, reports the level
// to analytics and finally tears the 3D scene down or reloads it.
//
// The race scene adds it right after GameData: waking, it runs GameData.Init, so every
// builder after it sees the race's values.
class GameController : public orvik::Component, public orvik::SceneInstance<GameController> {
 public:
  // From the time-out to the revive prompt, and from the results to the 3D tear-down.
  static constexpr float kRebornPromptDelay = 0.7f;
  static constexpr float kHide3DObjectDelay = 0.8f;

  void Awake() override;
  void OnDestroy() override;
  // Draws a tutorial step the race's rules opened in this frame's fixed steps.
  void Update() override;

  // The loading screen, when loading completes: reports the level start and runs the opening
  // camera move, which opens the countdown.
  void StartFromLoading();
  // The countdown, at "go": the race runs.
  void StartGo();
  void PauseGame();
  void ResumeGame();
  // The race manager, when a timed race runs out: freezes the race and offers a revive.
  // Ignored while the race is paused, so one time-out gives one prompt.
  void Dead();
  // The revive screen, when the player revives: more time and a free speed-up.
  void Reborn();
  // The race manager, when the mode's end condition is met: records the outcome and shows
  // the win or fail hint.
  void FinishGame(bool isWin);
  // The hint, when it closes: the ranking, or the results of an endless race.
  void AfterWinEffect();
  // Shows the results and tears the 3D scene down shortly after.
  void ShowEndGame();
  void Hide3DObject();
  // The results' restart: reloads the race scene.
  void RestartGame();

  // The opening camera move; the chase camera hands in its ShowStartAnim, which opens the
  // countdown module when the flight ends. Without one the countdown opens at once.
  std::function<void()> startAnimation;

 private:
  orvik::Routine IEShowReborn();
  orvik::Routine IEHide3DObject();
  // The level number the analytics see: 0 for the endless race.
  static int ReportedLevel();
};
