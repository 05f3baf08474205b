/*
 * Builds the level's mission rows, follows their progress during the race and adds a star to
 * GameData for each mission achieved. Start reads the missions from the level table and subscribes
 * to the matching GameData counters, whose changes arrive in OnProgress; the time limit has no
 * counter and is polled by Update instead. Collecting missions are settled in Achieve as soon as
 * they reach their target, while CheckMission settles the others at the finish. Both paths write
 * to the same completeMissionIds and StarCount, so a mission type must belong to just one of them.
 */
#include "outcome/results/MissionBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "data/tables/MissionData.h"
#include "outcome/RaceTimeText.h"
#include "platform/Easing.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/rules/CarManager.h"

using namespace orvik;

namespace {

constexpr float kCompletePopTime = 0.4f;

// Rounds down, so a count never reads higher than it is: 2.9 shows as "2".
std::string WholeNumber(float value) { return std::to_string(static_cast<long long>(std::floor(value))); }

// Missions achieved the moment their count reaches the target.
bool IsLiveMission(MissionType type) {
  return type == MissionType::Coin || type == MissionType::Item || type == MissionType::SpeedUp ||
         type == MissionType::CrashCar;
}

// Accepts a null row, which is what a mission without a row on the board passes, and returns null
// if the child or its text is absent.
UIText* ChildText(Node* row, const char* name) {
  Node* child = row ? row->Find(name) : nullptr;
  return child ? child->GetComponent<UIText>() : nullptr;
}

constexpr glm::vec2 kRowSize{300.0f, 44.0f};
const Color kBoardColor{0.08f, 0.1f, 0.18f, 0.72f};
const Color kDoneColor{0.45f, 0.95f, 0.45f, 1.0f};

}  // namespace

// Only builds the nodes; the texts and icons are filled by Start. Children are later found by
// name, so "Icon", "Desc", "Count" and "Complete" must match the names used there.
MissionBoard& MissionBoard::Create(Node& parent, glm::vec2 topLeft) {
  World& world = parent.GetWorld();
  Node& root = world.CreateNode("MissionBoard", &parent);
  root.localPosition = glm::vec3(topLeft, 0.0f);
  MissionBoard& board = root.AddComponent<MissionBoard>();
  // A panel behind the rows keeps them readable on the brightest track.
  UIFactory::Panel(root, "Panel", {kRowSize.x * 0.5f, -kRowSize.y * kRows * 0.5f - 6.0f},
                   {kRowSize.x + 12.0f, kRowSize.y * kRows + 12.0f}, kBoardColor);
  for (int i = 0; i < kRows; ++i) {
    Node& row = world.CreateNode("Mission" + std::to_string(i), &root);
    // Rows run downwards from the top-left corner, each placed by its centre: with a height of 44
    // and a margin of 6 the centres are at -28, -72 and -116.
    row.localPosition = glm::vec3(0.0f, -kRowSize.y * (i + 0.5f) - 6.0f, 0.0f);
    UIFactory::Icon(row, "Icon", {22.0f, 0.0f}, {34.0f, 34.0f}, "star_gray");
    UIFactory::Label(row, "Desc", {130.0f, 0.0f}, {160.0f, kRowSize.y}, "", 22.0f, Color(1.0f), UIText::Align::Left);
    UIFactory::Label(row, "Count", {255.0f, 0.0f}, {90.0f, kRowSize.y}, "", 22.0f, Color(1.0f), UIText::Align::Right);
    UIFactory::Icon(row, "Complete", {22.0f, 0.0f}, {34.0f, 34.0f}, "star", kDoneColor);
    board.tranMissionList.push_back(row.Handle());
  }
  return board;
}

void MissionBoard::Start() {
  PlayerData& player = PlayerData::Instance();
  // In this mode the board hides itself and stops here: missionList stays empty, nothing is
  // subscribed and the race manager's minRank is left alone.
  if (player.IsWuJinGameMode()) {
    GetNode().SetActive(false);
    return;
  }
  GameData* data = GameData::Instance();
  iCurLevel = player.GetSelectedLevel();
  LevelData& levels = LevelData::Instance();
  const std::vector<int> ids = levels.GetMissionIdList(iCurLevel);
  const std::vector<int> targets = levels.GetMissionNumList(iCurLevel);
  if (ids.size() != targets.size())
    Log::Error(levels.FileName, " level ", iCurLevel, ": ", ids.size(), " missions but ", targets.size(),
               " targets; only the missions with a target count");
  // Ids and targets are paired by index, so the shorter list decides: three ids with two targets
  // give two missions.
  const std::size_t count = std::min(ids.size(), targets.size());
  MissionData& table = MissionData::Instance();
  World& world = GetWorld();
  // All rows are switched off first, so a level with fewer missions than rows leaves no blank row
  // on the panel.
  for (NodeHandle row : tranMissionList)
    if (Node* node = world.Get(row)) node->SetActive(false);
  for (std::size_t i = 0; i < count; ++i) {
    MissionStruct mission;
    mission.id = ids[i];
    mission.type = table.GetMissionType(mission.id);
    mission.icon = table.GetIcon(mission.id);
    mission.maxNum = static_cast<float>(targets[i]);
    // Missions past the last row keep an empty handle and null texts; Refresh and Achieve check
    // for these, so such missions still count.
    if (i < tranMissionList.size()) {
      mission.showTrans = tranMissionList[i];
      Node* row = world.Get(mission.showTrans);
      if (row) {
        row->SetActive(true);
        if (Node* done = row->Find("Complete")) done->SetActive(false);
        if (Node* icon = row->Find("Icon"))
          if (UISprite* sprite = icon->GetComponent<UISprite>(); sprite && !mission.icon.empty())
            sprite->SetSpriteName(mission.icon);
      }
      mission.countText = ChildText(row, "Count");
      mission.desText = ChildText(row, "Desc");
      if (mission.countText) mission.countText->SetText("0/" + WholeNumber(mission.maxNum));
      if (mission.desText) mission.desText->SetText(table.GetGameDes(mission.id));
    }
    missionList.push_back(std::move(mission));
  }
  // Each mission is done at most once: the race's list of done missions never grows past this.
  if (GameData* data = GameData::Instance()) data->completeMissionIds.reserve(missionList.size());
  if (missionList.size() > tranMissionList.size())
    Log::Warning("MissionBoard: level ", iCurLevel, " has ", missionList.size(), " missions and the board ",
                 tranMissionList.size(), " rows; the rest are judged unseen");

  // A second pass, because UpdateTimeLeft looks its mission up in missionList and needs it filled.
  for (const MissionStruct& mission : missionList) {
    if (mission.type == MissionType::LimitTime) {
      isUpdateLimitTimeCheck = true;
      UpdateTimeLeft();
      continue;
    }
    // The ranking target doubles as the rank needed to win: a target of 3 sets minRank to 3.
    // Without such a mission the default stays.
    if (mission.type == MissionType::Ranking) minRank = static_cast<int>(mission.maxNum);
    if (data) Subscribe(*data, mission.type);
  }
  if (CarManager* cars = CarManager::Instance()) cars->minRank = minRank;
}

// Maps a mission type to the counter that drives it. LimitTime returns early because Update polls
// it and there is no event to attach.
void MissionBoard::Subscribe(GameData& data, MissionType type) {
  GameData::DataChangeHandle<int>* event = nullptr;
  switch (type) {
    case MissionType::Ranking: event = &data.RankChangeEvent; break;
    case MissionType::Coin: event = &data.CoinChangeEvnet; break;
    case MissionType::Crash: event = &data.CrashChangeEvent; break;
    case MissionType::Item: event = &data.ItemUseChangeEvent; break;
    case MissionType::BeHitByItem: event = &data.BeHitChangeEvent; break;
    case MissionType::SpeedUp: event = &data.SpeedUpChangeEvent; break;
    case MissionType::CrashCar: event = &data.CrashCarChangeEvent; break;
    case MissionType::LimitTime: return;
  }
  // One listener per event: a second mission of the same type must not register the handler again.
  for (const Subscription& existing : subscriptions)
    if (existing.event == event) return;
  subscriptions.push_back({event, event->Add([this, type](const int& value) { OnProgress(type, value); })});
}

// The listeners capture this board, so each is removed by the id that Add returned; otherwise a
// later counter change would call into a destroyed object.
void MissionBoard::OnDestroy() {
  // The race record may have gone first when the scene unloads; then so have its listeners.
  if (GameData::Instance())
    for (const Subscription& subscription : subscriptions) subscription.event->Remove(subscription.id);
  subscriptions.clear();
  UnregisterInstance(this);
}

MissionBoard::MissionStruct* MissionBoard::Find(MissionType type) {
  for (MissionStruct& mission : missionList)
    if (mission.type == type) return &mission;
  return nullptr;
}

// False also when the level has no mission of this type. Achieve sets isComplete, so for a
// collecting mission the answer changes as soon as the target is reached.
bool MissionBoard::IsOpen(MissionType type) const {
  for (const MissionStruct& mission : missionList)
    if (mission.type == type && !mission.isComplete) return true;
  return false;
}

// The value is the counter's current total, not a step, so it replaces curNum. With a target of
// 10, a value of 9 only updates the text and 10 achieves the mission; at 11 isComplete prevents a
// second star.
void MissionBoard::OnProgress(MissionType type, int value) {
  MissionStruct* mission = Find(type);
  if (!mission) return;
  mission->curNum = static_cast<float>(value);
  Refresh(*mission);
  if (IsLiveMission(type) && !mission->isComplete && mission->curNum >= mission->maxNum) Achieve(*mission);
}

void MissionBoard::Refresh(MissionStruct& mission) {
  if (!mission.countText) return;
  mission.countText->SetText(mission.type == MissionType::LimitTime
                                 ? RaceTimeText::SecondsAndHundredths(mission.curNum)
                                 : WholeNumber(mission.curNum) + "/" + WholeNumber(mission.maxNum));
}

// Settles a mission during the race. The caller must check isComplete first, since each call adds
// a star and an id.
void MissionBoard::Achieve(MissionStruct& mission) {
  mission.isComplete = true;
  if (Node* row = GetWorld().Get(mission.showTrans))
    if (Node* done = row->Find("Complete")) {
      done->SetActive(true);
      // The mark starts at double size so the tween has something to shrink from.
      done->localScale = glm::vec3(2.0f);
      GetWorld().GetTweens().Scale(done->Handle(), glm::vec3(1.0f), kCompletePopTime).SetEase(Ease::OutBack);
    }
  if (GameData* data = GameData::Instance()) {
    data->completeMissionIds.push_back(mission.id);
    ++data->StarCount;
  }
}

// Time left is the limit minus the time used and turns negative once the limit is passed: 60 minus
// 61.5 gives -1.5, which CheckMission counts as failed.
void MissionBoard::UpdateTimeLeft() {
  const CarManager* cars = CarManager::Instance();
  MissionStruct* mission = Find(MissionType::LimitTime);
  if (!cars || !mission || mission->isComplete) return;
  mission->curNum = cars->totalUseTime - cars->playerUseTime;
  Refresh(*mission);
}

void MissionBoard::Update() {
  const GameData* data = GameData::Instance();
  if (isUpdateLimitTimeCheck && data && !data->IsPause()) UpdateTimeLeft();
}

// Call this once per race: it does not mark missions complete, so a second call would add the same
// stars again.
void MissionBoard::CheckMission() {
  // The clock is read at the finish itself, not at the last drawn frame.
  if (isUpdateLimitTimeCheck) UpdateTimeLeft();
  GameData* data = GameData::Instance();
  for (MissionStruct& mission : missionList) {
    bool achieved = false;
    switch (mission.type) {
      case MissionType::LimitTime: achieved = mission.curNum >= 0.0f; break;
      // Ranks count downwards, so reaching the target is enough: a target of 3 accepts ranks 1 to
      // 3. The crash and hit limits below are strict: a target of 3 accepts at most 2.
      case MissionType::Ranking: achieved = mission.curNum <= mission.maxNum; break;
      case MissionType::Crash:
      case MissionType::BeHitByItem: achieved = mission.curNum < mission.maxNum; break;
      // Collecting missions land here on purpose, since Achieve has already counted them; judging
      // them again would give two stars for one.
      default: break;
    }
    if (!achieved || !data) continue;
    data->completeMissionIds.push_back(mission.id);
    ++data->StarCount;
  }
}
