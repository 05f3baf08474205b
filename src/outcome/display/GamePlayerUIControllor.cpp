#include "outcome/display/GamePlayerUIControllor.h"

#include <algorithm>
#include <cstdio>

#include "outcome/results/MissionBoard.h"
#include "outcome/OutcomePanel.h"
#include "outcome/display/PropButtons.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "ui/modules/GameUIManager.h"

using namespace orvik;

namespace {
const Color kSteerColor{0.15f, 0.45f, 0.9f, 0.8f};
constexpr glm::vec2 kSteerSize{170.0f, 130.0f};

// Minutes, seconds and hundredths separated by colons, as race times are shown.
std::string RaceTimeText(float seconds) {
  const int hundredths = static_cast<int>(seconds * 100.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return text;
}

UIButton& SteeringButton(Node& root, const char* name, const char* caption, glm::vec2 at, bool left) {
  UIButton& button = UIFactory::Button(root, name, at, kSteerSize, caption, kSteerColor, 60.0f);
  button.onPress.push_back([left](bool down) {
    PlayerCarControl* player = PlayerCarControl::Instance();
    if (!player) return;
    if (left)
      down ? player->LeftDown() : player->LeftUp();
    else
      down ? player->RightDown() : player->RightUp();
  });
  return button;
}
}  // namespace

void GamePlayerUIControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GamePlayerUI", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GamePlayerUI, glm::vec2(0.0f));
    GamePlayerUIControllor& display = root.AddComponent<GamePlayerUIControllor>();
    const glm::vec2 box{260.0f, 60.0f};
    display.lapText = &UIFactory::Label(root, "Lap", {-380.0f, 255.0f}, box, "", 34.0f);
    display.rankText = &UIFactory::Label(root, "Rank", {-130.0f, 255.0f}, box, "", 34.0f);
    display.timeText = &UIFactory::Label(root, "Time", {130.0f, 255.0f}, box, "", 34.0f);
    display.speedText = &UIFactory::Label(root, "Speed", {380.0f, 255.0f}, box, "", 34.0f);
    UIButton& pause = UIFactory::Button(root, "PauseButton", {0.0f, 190.0f}, {90.0f, 60.0f}, "II", kSteerColor, 32.0f);
    pause.onClick.push_back([&display] { display.PauseBtnOnClick(); });
    MissionBoard::Create(root, {-490.0f, 225.0f});
    SteeringButton(root, "LeftButton", "<", {-390.0f, -215.0f}, true);
    SteeringButton(root, "RightButton", ">", {390.0f, -215.0f}, false);
    PropButtons::Build(root);
    return root;
  });
}

void GamePlayerUIControllor::PauseBtnOnClick() {
  const GameData* data = GameData::Instance();
  const CarManager* cars = CarManager::Instance();
  // Only a running race pauses: not the countdown, not a finished race.
  if (!data || data->IsPause() || (cars && cars->isFinish)) return;
  if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowModule(UISceneModuleType::GamePause);
}

void GamePlayerUIControllor::Update() {
  const CarManager* cars = CarManager::Instance();
  GameData* data = GameData::Instance();
  const CarMove* me = cars ? cars->playerCarMove : nullptr;
  if (!me || !data) return;
  if (!data->IsPause() && !cars->isFinish) raceTime += GetWorld().time.deltaTime;
  // The race's rank feeds the ranking mission; every 9th frame is often enough for a board.
  if (++checkRankCount >= kRankCheckFrames) {
    checkRankCount = 0;
    data->SetRank(cars->GetPlayerRank());
  }
  const int laps = cars->gameLevelModel == GameLevelModel::WuJing ? 0 : cars->circleCount;
  const int lap = std::min(me->circleCount, laps > 0 ? laps : me->circleCount);
  if (lapText) lapText->SetText(laps > 0 ? "Lap " + std::to_string(lap) + "/" + std::to_string(laps)
                                         : "Lap " + std::to_string(me->circleCount));
  if (rankText)
    rankText->SetText("Place " + std::to_string(cars->GetPlayerRank()) + "/" + std::to_string(cars->carMoveList.size()));
  if (timeText) timeText->SetText(RaceTimeText(raceTime));
  // Track units a second, shown as the kart's dial reads them; a waiting kart stands still.
  const float speed = data->IsPause() ? 0.0f : me->speed;
  if (speedText) speedText->SetText(std::to_string(static_cast<int>(speed * 3.0f)) + " km/h");
}
