/*
 * Shows the finishing order for a fixed time between the race and its results. Show hides the race
 * display, takes the standings from CarManager and starts a timed routine; when that ends, Hide
 * closes the ranking and has GameController show the end of the game. The standings pass through
 * three steps: Entrants copies the facts out of the cars, OrderRows sorts them from its arguments
 * alone, and ShowRows puts them into row items that are built once and reused.
 */
#include "outcome/display/GameRankControler.h"

#include <algorithm>
#include <string>

#include "data/GlobalConst.h"
#include "outcome/OutcomePanel.h"
#include "outcome/display/GameRankItem.h"
#include "platform/Easing.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameController.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr float kTitleY = 195.0f;
// Rows go down from here by the pitch: 118, 46, -26 and so on.
constexpr float kFirstRowY = 118.0f;
constexpr float kRowPitch = 72.0f;
constexpr float kPanelTop = 235.0f;
// Below the last row's centre: half a row and a margin.
constexpr float kPanelBelowLastRow = 57.0f;
constexpr float kPanelWidth = 640.0f;

}  // namespace

void GameRankControler::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameRank", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GameRank, glm::vec2(0.0f));
    GameRankControler& rank = root.AddComponent<GameRankControler>();
    // Everything visible hangs on this node, so FitPanel can centre the block without touching the
    // root, whose position Show sets.
    Node& content = world.CreateNode("Content", &root);
    rank.content = &content;
    rank.panel = &OutcomePanel::AddPanel(content, "Panel", glm::vec2(0.0f), glm::vec2(kPanelWidth, kPanelTop * 2.0f));
    OutcomePanel::AddText(content, "Title", glm::vec2(0.0f, kTitleY), 44.0f).SetText("Ranking");
    Node& rows = world.CreateNode("Rows", &content);
    for (int i = 0; i < kRowSlots; ++i) rank.itemList[i] = &GameRankItem::Create(rows, i, kFirstRowY - kRowPitch * i);
    return root;
  });
}

// Sorts by group first, lower ones on top, then by key within a group. A row without a time keeps
// useTime at -1.
std::vector<GameRankControler::RankRow> GameRankControler::OrderRows(GameLevelModel mode,
                                                                     const std::vector<Entrant>& cars,
                                                                     float playerTime, bool playerTimedOut) {
  const bool weedout = mode == GameLevelModel::Weedout;
  const auto left = std::count_if(cars.begin(), cars.end(), [](const Entrant& car) { return car.inRace; });
  // The race ended with others still in it: the player was the one knocked out.
  const bool playerOut = weedout && left > 1;
  struct Placed {
    int group;
    float key;
    RankRow row;
  };
  std::vector<Placed> placed;
  placed.reserve(cars.size());
  for (const Entrant& car : cars) {
    Placed entry{0, 0.0f, {car.carId, -1.0f, car.isPlayer}};
    if (weedout) {
      // Knocked-out cars stand where they dropped out, so the one out last is the furthest.
      entry.group = car.isPlayer && playerOut ? 1 : car.inRace ? 0 : 2;
      // Negated because the sort is ascending: 900 driven gives -900 and comes before 700.
      entry.key = -car.moveLen;
      if (entry.group < 2) entry.row.useTime = playerTime;
    } else if (car.arrived && !(car.isPlayer && playerTimedOut)) {
      // Cars that arrived stay in group 0 and are ranked by time, shortest first.
      entry.key = car.runningTime;
      entry.row.useTime = car.runningTime;
    } else {
      // Rivals still on the road rank by distance. A player who didn't arrive in time goes last
      // even when further on: at 900, still below a rival at 700.
      entry.group = car.isPlayer ? 2 : 1;
      entry.key = -car.moveLen;
    }
    placed.push_back(entry);
  }
  // Stable, so cars with equal group and key keep the order of the car list.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.group != b.group ? a.group < b.group : a.key < b.key;
  });
  std::vector<RankRow> rows;
  rows.reserve(placed.size());
  for (const Placed& entry : placed) rows.push_back(entry.row);
  return rows;
}

std::vector<GameRankControler::Entrant> GameRankControler::Entrants(const CarManager& cars) {
  std::vector<Entrant> entrants;
  entrants.reserve(cars.carMoveList.size());
  for (const CarMove* car : cars.carMoveList) {
    if (!car) continue;
    // Whatever the list's name suggests, a car found in it counts as still in the race.
    const bool inRace =
        std::find(cars.weedoutCarList.begin(), cars.weedoutCarList.end(), car) != cars.weedoutCarList.end();
    // Filled by position: the last two are both bools, so swapping them would still compile.
    entrants.push_back({car->carId, car == cars.playerCarMove, car->moveLen, car->runningTime, car->isFinish, inRace});
  }
  return entrants;
}

void GameRankControler::Show() {
  // The race display steps aside for the ranking and stays hidden through the results.
  if (UIModuleManager* manager = CurrentUIManager())
    if (Node* display = manager->GetBoxNode(UISceneModuleType::GamePlayerUI)) display->SetActive(false);
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
  InitRankData();
  StartRoutine("IEDelayHide", IEDelayHide());
}

void GameRankControler::InitRankData() {
  // Without a CarManager the list stays empty, and ShowRows then hides the rows.
  std::vector<RankRow> rows;
  if (const CarManager* cars = CarManager::Instance())
    rows = OrderRows(cars->gameLevelModel, Entrants(*cars), cars->PlayerRaceTime(),
                     cars->verdict == CarManager::Verdict::TimeOut);
  ShowRows(rows);
}

void GameRankControler::ShowRows(const std::vector<RankRow>& rows) {
  const std::size_t shown = std::min(rows.size(), itemList.size());
  FitPanel(static_cast<int>(shown));
  Tweens& tweens = GetWorld().GetTweens();
  for (std::size_t i = 0; i < itemList.size(); ++i) {
    GameRankItem* item = itemList[i];
    if (!item) continue;
    Node& row = item->GetNode();
    row.SetActive(i < shown);
    if (i >= shown) continue;
    item->SetData(static_cast<int>(i) + 1, rows[i].carId, rows[i].useTime, rows[i].isPlayer);
    // A slide left from an earlier showing would go on moving the row, so it is ended before x is
    // set back to the start.
    tweens.KillTarget(row.Handle());
    row.localPosition.x = kRowSlideFrom;
    tweens.LocalMove(row.Handle(), glm::vec3(0.0f, row.localPosition.y, 0.0f), kRowSlideTime)
        .SetEase(Ease::OutBack)
        .SetDelay(kRowStagger * static_cast<float>(i));
  }
}

// With 4 rows the bottom is 118 - 216 - 57 = -155, the height 390 and the middle 40; moving the
// content by -40 puts the edges at 195 and -195. No rows are measured as one.
void GameRankControler::FitPanel(int rows) {
  // The panel ends under the last row, and the whole block sits in the middle of the screen.
  const float bottom = kFirstRowY - kRowPitch * static_cast<float>(std::max(rows, 1) - 1) - kPanelBelowLastRow;
  const float middle = (kPanelTop + bottom) * 0.5f;
  if (panel) {
    panel->size = glm::vec2(kPanelWidth, kPanelTop - bottom);
    panel->GetNode().localPosition = glm::vec3(0.0f, middle, 0.0f);
  }
  if (content) content->localPosition = glm::vec3(0.0f, -middle, 0.0f);
}

Routine GameRankControler::IEDelayHide() {
  // The cars drive on behind the ranking and still take pick-ups: its time is race time.
  co_await WaitForFixedSeconds{kShowTime};
  Hide();
}

// The back key just clicks; the ranking leaves when its time is up.
void GameRankControler::Back() { AudioManger::Instance().PlaySound(SoundName::ButtonClick); }

void GameRankControler::Hide() {
  // A call on a ranking already hidden ends here, so it doesn't ask for the end of the game again.
  if (!GetNode().ActiveSelf()) return;
  StopRoutine("IEDelayHide");
  UIBoxBase::Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameRank);
  if (GameController* controller = GameController::Instance()) controller->ShowEndGame();
}
