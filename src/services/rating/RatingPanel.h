#pragma once
#include <array>
#include <string>

#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "services/ServicePanel.h"
#include "services/rating/RequestForRating.h"

namespace orvik {
class UIButton;
class UISprite;
class UIText;
class World;
}  // namespace orvik

// The rating prompt of the menu: the game's own panel with five stars. A rating at or above
// the threshold offers the store page, a lower one offers feedback instead; "Not Now" and
// "Don't Ask Again" answer at once. The game's time stands still while it shows and runs on as
// it was when it closes, however it closes.
class RatingPanel : public ServicePanel, public orvik::SceneInstance<RatingPanel> {
 public:
  RequestForRating request;
  int chosenStars = 0;

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override;

  // Opens the prompt, unless it is already open.
  void RatingMangao();
  void ChooseStars(int stars);
  // Closes the prompt with the answer (RequestForRating::UserAction as a number).
  void Reply(int userAction);

  static orvik::Node& Build(orvik::World& world);

 protected:
  void Back() override;

 private:
  void ShowButtons();
  void RestoreTime();

  std::array<orvik::UISprite*, 5> stars{};
  orvik::UIText* replyText = nullptr;
  orvik::UIButton* leftButton = nullptr;
  orvik::UIButton* rightButton = nullptr;
  float timeScaleBefore = 1.0f;
  bool timePaused = false;
};
