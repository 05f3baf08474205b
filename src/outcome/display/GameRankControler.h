#pragma once
#include <array>
#include <vector>

#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "shared/GameLevelModel.h"
#include "ui/modules/UIBoxBase.h"

class CarManager;
class GameRankItem;

namespace orvik {
class Node;
class Pool;
class UISprite;
}  // namespace orvik

// The ranking after a level race: every car's place, portrait, name and time for a few
// seconds, the rows sliding in one after another; then it closes and has the race controller
// open the results.
class GameRankControler : public UIBoxBase, public orvik::SceneInstance<GameRankControler> {
 public:
  static constexpr float kShowTime = 5.0f;
  // One row per car a race can field: the player and four opponents.
  static constexpr int kRowSlots = 5;
  static constexpr float kRowSlideFrom = 600.0f;
  static constexpr float kRowSlideTime = 0.3f;
  static constexpr float kRowStagger = 0.15f;

  // A car as the ranking judges it.
  struct Entrant {
    int carId = 0;
    bool isPlayer = false;
    float moveLen = 0.0f;
    // Seconds to the finish line, for a car that reached it.
    float runningTime = 0.0f;
    bool arrived = false;
    // An elimination race: not knocked out (the player stays in even when knocked out last).
    bool inRace = true;
  };
  // One row as it is shown; a negative time is a car without one.
  struct RankRow {
    int carId = 0;
    float useTime = -1.0f;
    bool isPlayer = false;
  };

  std::array<GameRankItem*, kRowSlots> itemList{};
  // The title, the backing panel and the rows, moved together to keep the block centred.
  orvik::Node* content = nullptr;
  orvik::UISprite* panel = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);
  // The race's cars, best place first. A placed race ranks the arrivals by their time (the
  // player first among cars of the same step, as the referee placed them), then the cars
  // still driving by distance; a player who ran out of time comes last, never ahead of a car
  // still in the race. An elimination race ranks the cars left in it by distance, all with
  // the player's time, then the knocked-out cars, the last one out first.
  static std::vector<RankRow> OrderRows(GameLevelModel mode, const std::vector<Entrant>& cars, float playerTime,
                                        bool playerTimedOut);
  static std::vector<Entrant> Entrants(const CarManager& cars);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void Show() override;
  // Closes the ranking and opens the results, once.
  void Hide() override;
  void Back() override;
  void InitRankData();
  // Fills the rows from the top and hides the slots left over; rows beyond the slots are
  // not shown.
  void ShowRows(const std::vector<RankRow>& rows);

 private:
  // Sizes the panel to `rows` rows.
  void FitPanel(int rows);
  orvik::Routine IEDelayHide();
};
