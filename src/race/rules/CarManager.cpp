/*
 * Sets up one race, judges it in fixed steps and answers questions about the order of the cars.
 * SetUpRace reads the configuration, checks tables and scene, builds the cars and then the mode's
 * goals; the later stages use rows and nodes without testing them because the checks came first.
 * FixedUpdate counts raceSteps, from which the player's time and the deadlines are judged, and
 * passes control to the check of the current mode. carMoveList and propConList run in parallel
 * with the player at index 0, which pacing, tips and ranking all rely on. Eliminated cars stay in
 * these lists, switched off.
 */
#include "race/rules/CarManager.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/IDTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/LevelData.h"
#include "data/tables/ModelData.h"
#include "data/tables/SelfLocalGameLevelData.h"
#include "data/tables/WuJingScenepathData.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/drops/DropItemManage.h"
#include "props/effects/PlayerSkills.h"
#include "props/effects/PropControl.h"
#include "race/car/AnimatorManager.h"
#include "race/car/CarMove.h"
#include "race/car/MechaAnimatorManager.h"
#include "race/drivers/OpponenetCarControl.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/session/GameController.h"
#include "race/session/GameData.h"
#include "race/session/RaceStepOrder.h"
#include "race/track/RoadPath.h"
#include "race/track/RoadPathManager.h"
#include "shared/EnumNames.h"

using namespace orvik;

namespace {

const char* const kCharactersPool = "CharactersPool";

// Both tables are read through the same type, so callers need not know which one they got. The
// local one is made ready here, before its first cell is read.
GameLevelData& LapTable(bool selfLocal) {
  if (!selfLocal) return GameLevelData::Instance();
  SelfLocalGameLevelData& table = SelfLocalGameLevelData::Instance();
  table.CheckAndInitData();
  return table;
}

bool HasCell(IData& table, const char* column, int id) {
  return table.HasKey(column, std::to_string(id));
}

}  // namespace

void CarManager::Awake() { RegisterInstance(this); }
void CarManager::OnDestroy() { UnregisterInstance(this); }
void CarManager::Start() { SetUpRace(); }
int CarManager::FixedPhase() const { return RaceStepOrder::Rules; }

// Returns false in all cases, so a check can record its reason and give up in one return
// statement.
bool CarManager::Fail(std::string reason) {
  startFailure = std::move(reason);
  Log::Error("CarManager: the race cannot start: ", startFailure);
  return false;
}

bool CarManager::SetUpRace() {
  if (setUpDone) return CanRaceStart();
  // Set before the work, not after it: a set-up that failed is not tried again, and a second call
  // cannot build the cars twice.
  setUpDone = true;
  characterPool = &GetWorld().GetPools().Get(kCharactersPool);
  // Nothing is spawned until both have passed. A failure also leaves InitGameModel unreached,
  // where isStart is set, so FixedUpdate has no race to judge.
  if (!ReadRaceConfig() || !CheckTables()) return false;
  InitCarModel();
  InitGameModel();
  return true;
}

bool CarManager::ReadRaceConfig() {
  // A test run keeps the mode, level and car ids already in the fields; CheckTables still goes
  // over them.
  if (isTest) return true;
  PlayerData& player = PlayerData::Instance();
  playerCarID = player.GetSelectedModel();
  // The endless mode derives its opponents from the player's car instead of a level row, so
  // curLevel and the pacing distances keep the values they had.
  if (player.IsWuJinGameMode()) {
    gameLevelModel = GameLevelModel::WuJing;
    SetWujinOpponentIDList();
    return true;
  }
  curLevel = player.GetSelectedLevel();
  GameLevelData& levels = GameLevelData::Instance();
  if (!HasCell(levels, "GameLevelModel", curLevel))
    return Fail(Log::Join(levels.FileName, " has no row for level ", curLevel));
  const std::string& modeName = levels.GetGameLevelModel(curLevel);
  const std::optional<GameLevelModel> mode = ParseEnum<GameLevelModel>(modeName);
  if (!mode)
    return Fail(Log::Join(levels.FileName, " level ", curLevel, ": \"", modeName,
                          "\" is no race mode"));
  gameLevelModel = *mode;
  opponnetCarIDList = levels.GetOpponentList(curLevel);
  LevelData& levelData = LevelData::Instance();
  if (!HasCell(levelData, "AheadDis", curLevel))
    return Fail(Log::Join(levelData.FileName, " has no pacing distance for level ", curLevel));
  aheadSpeedDownDis = levelData.GetAheadDis(curLevel);
  lastSpeedUpDis = levelData.GetLastDis(curLevel);
  return true;
}

// CheckTables and InitCarModel both take the field from here, so the cars that were checked are
// the cars that get built.
std::vector<int> CarManager::FieldOpponents() const {
  const int playerType = IDTool::GetModelType(playerCarID);
  std::vector<int> field;
  for (int id : opponnetCarIDList) {
    // No opponent shares the player's model type. With a list of types 1, 2, 3 and a player of
    // type 2, the field is 1 and 3, and a DualMeet stops after 1.
    if (IDTool::GetModelType(id) == playerType) continue;
    field.push_back(id);
    if (gameLevelModel == GameLevelModel::DualMeet) break;
  }
  if (field.size() > static_cast<std::size_t>(kSlotCount)) {
    std::string left;
    for (std::size_t i = kSlotCount; i < field.size(); ++i)
      left += (left.empty() ? "" : ", ") + std::to_string(field[i]);
    Log::Warning("CarManager: level ", curLevel, " names more opponents than the ", kSlotCount,
                 " start slots; left out: ", left);
    field.resize(kSlotCount);
  }
  return field;
}

bool CarManager::CheckTables() {
  World& world = GetWorld();
  const RoadPathManager* track = RoadPathManager::Instance();
  if (!track || !track->Path().IsValid()) return Fail("the race scene has no usable track");

  GameLevelData& laps = LapTable(isTestSelfLocalLevelData);
  // The cell must exist in all modes because InitGameModel reads it before it looks at the mode;
  // only the modes run over a distance also need it to be at least 1, as 0 laps would put the
  // finish at distance 0.
  if (!HasCell(laps, "CircleCount", curLevel))
    return Fail(Log::Join(laps.FileName, " has no lap count for level ", curLevel));
  const bool byDistance = gameLevelModel == GameLevelModel::Rank ||
                          gameLevelModel == GameLevelModel::DualMeet ||
                          gameLevelModel == GameLevelModel::LimitTime;
  if (byDistance && laps.GetCircleCount(curLevel) < 1)
    return Fail(Log::Join(laps.FileName, " level ", curLevel, ": a ", EnumName(gameLevelModel),
                          " race needs at least one lap"));
  const bool byTime =
      gameLevelModel == GameLevelModel::Weedout || gameLevelModel == GameLevelModel::LimitTime;
  if (byTime) {
    if (!HasCell(laps, "UseTime", curLevel) || laps.GetUseTime(curLevel) <= 0)
      return Fail(Log::Join(laps.FileName, " level ", curLevel, ": a ", EnumName(gameLevelModel),
                            " race needs a time above 0"));
    // The checks also fill useTime and, further down, lapRule; InitGameModel takes both from the
    // fields, so it must run after them.
    useTime = static_cast<float>(laps.GetUseTime(curLevel));
  }
  if (gameLevelModel == GameLevelModel::WuJing) {
    WuJingScenepathData& paths = WuJingScenepathData::Instance();
    // The endless lap times belong to the track in the scene, not to the level.
    const int row = track->wujinPathId;
    for (const char* column : {"InitTime", "ReduceTime", "MinTime"})
      if (!HasCell(paths, column, row))
        return Fail(Log::Join(paths.FileName, " has no ", column, " for endless path ", row));
    lapRule = {paths.GetInitTime(row), paths.GetReduceTime(row), paths.GetMinTime(row)};
    // reduceTime may be 0, in which case the laps simply do not get shorter.
    if (lapRule.initTime <= 0.0f || lapRule.minTime <= 0.0f)
      return Fail(Log::Join(paths.FileName, " endless path ", row, ": lap times must be above 0"));
  }

  ModelData& models = ModelData::Instance();
  std::vector<int> cars = FieldOpponents();
  // The player's car is checked along with the others; from here on the number of opponents is
  // cars.size() - 1.
  cars.insert(cars.begin(), playerCarID);
  for (int id : cars)
    if (!HasCell(models, "PrefabName", ModelData::GetValidId(id)))
      return Fail(Log::Join(models.FileName, " has no character ", id));

  Node* player = world.Get(playerCarTrans);
  if (!player || !player->GetComponent<CarMove>() || !player->GetComponent<PropControl>() ||
      !player->GetComponent<PlayerCarControl>())
    return Fail("the race scene has no complete player car");
  // A DualMeet puts its single opponent in the slot at index 2, so three slots must exist for one
  // car. In the other modes the slots fill from index 0, and four opponents need four.
  const std::size_t slotsNeeded =
      gameLevelModel == GameLevelModel::DualMeet && cars.size() > 1 ? 3 : cars.size() - 1;
  if (opponentCarTrans.size() < slotsNeeded)
    return Fail(Log::Join("the race scene has ", opponentCarTrans.size(), " opponent slots, ",
                          slotsNeeded, " needed"));
  // All slots are checked, including those this race will leave empty.
  for (std::size_t slot = 0; slot < opponentCarTrans.size(); ++slot) {
    const Node* node = world.Get(opponentCarTrans[slot]);
    if (!node || !node->GetComponent<CarMove>() || !node->GetComponent<PropControl>() ||
        !node->GetComponent<OpponenetCarControl>())
      return Fail(Log::Join("opponent slot ", slot, " is no complete car"));
  }
  return true;
}

// For a player of level 3 this gives 103, 203, 303, 403 and 503. The one of the player's own type
// is left in here and dropped by FieldOpponents.
void CarManager::SetWujinOpponentIDList() {
  const int level = IDTool::GetModelLevel(playerCarID);
  opponnetCarIDList.clear();
  for (int type = 1; type <= 5; ++type) opponnetCarIDList.push_back(type * 100 + level);
}

// Puts the character's model under the car's node and enters the car in the race. The player must
// be built first, since the order of the calls is the order of the lists. If the pool gives no
// model, the car still takes part, with an empty handle in place of its body.
Node* CarManager::BuildCar(NodeHandle carHandle, int modelId, bool isPlayer) {
  Node& car = *GetWorld().Get(carHandle);
  car.localScale = glm::vec3(1.0f);
  ModelData& models = ModelData::Instance();
  Node* model = characterPool->Spawn(models.GetPrefabName(modelId), &car);
  if (model) {
    model->localPosition = carBackOffset;
    model->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    model->localScale = carScale;
  }
  CarMove& move = *car.GetComponent<CarMove>();
  PropControl& prop = *car.GetComponent<PropControl>();
  move.isPlayer = isPlayer;
  move.carType = isPlayer ? CarMove::CarType::PlayerCar : CarMove::CarType::OpponentCar;
  prop.isPlayer = isPlayer;
  move.SetDataById(modelId);
  move.carTransform = model ? model->Handle() : NodeHandle{};
  // The two lists must grow together: the pacing code looks up a car's props by the index of its
  // CarMove.
  carMoveList.push_back(&move);
  propConList.push_back(&prop);
  return model;
}

// Hangs the second body under the same car node and hands both bodies to the movement and prop
// components. `model` is what BuildCar returned and may be null, as may the robot; the handles and
// animators are then left empty.
void CarManager::AttachRobotForm(NodeHandle carHandle, Node* model, int modelId) {
  Node& car = *GetWorld().Get(carHandle);
  Node* robot = characterPool->Spawn(ModelData::Instance().GetMechaPrefabName(modelId), &car);
  if (robot) {
    robot->localPosition = carBackOffset;
    robot->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    robot->localScale = glm::vec3(1.0f);
  }
  CarMove& move = *car.GetComponent<CarMove>();
  AnimatorManager* driver = model ? model->GetComponentInChildren<AnimatorManager>(true) : nullptr;
  if (driver) {
    driver->Init();
    driver->Setting();
  }
  move.animManager = driver;
  move.mechaAnimManager = robot ? robot->GetComponentInChildren<MechaAnimatorManager>(true) : nullptr;
  PropControl& prop = *car.GetComponent<PropControl>();
  prop.carTrans = model ? model->Handle() : NodeHandle{};
  prop.shapeShiftTrans = robot ? robot->Handle() : NodeHandle{};
  // The race begins in the car form, so the robot is hidden once its animator and handle have been
  // passed on.
  if (robot) robot->SetActive(false);
}

void CarManager::InitCarModel() {
  World& world = GetWorld();
  Node* model = BuildCar(playerCarTrans, playerCarID, true);
  world.Get(playerCarTrans)->GetComponent<PlayerCarControl>()->Init();
  AttachRobotForm(playerCarTrans, model, playerCarID);

  // All slots are switched off first, so those the field does not fill stay off the road.
  for (NodeHandle slot : opponentCarTrans)
    if (Node* node = world.Get(slot)) node->SetActive(false);
  int s = 0;
  for (int id : FieldOpponents()) {
    // The field of a DualMeet holds at most one car, so fixing the index cannot put two cars in
    // one slot.
    if (gameLevelModel == GameLevelModel::DualMeet) s = 2;
    Node& slot = *world.Get(opponentCarTrans[s]);
    slot.SetActive(true);
    slot.GetComponent<CarMove>()->xOffset = kSlotOffsets[s];
    Node* opponent = BuildCar(slot.Handle(), id, false);
    AttachRobotForm(slot.Handle(), opponent, id);
    slot.SetActive(true);
    slot.GetComponent<OpponenetCarControl>()->Init();
    ++s;
  }
}

float CarManager::LapLength() const {
  const RoadPathManager* track = RoadPathManager::Instance();
  return track ? track->Path().pathLen : 0.0f;
}

void CarManager::InitGameModel() {
  playerCarMove = GetWorld().Get(playerCarTrans)->GetComponent<PlayerCarControl>()->carMove;
  circleCount = LapTable(isTestSelfLocalLevelData).GetCircleCount(curLevel);
  const float lap = LapLength();
  switch (gameLevelModel) {
    case GameLevelModel::Rank:
    case GameLevelModel::DualMeet:
      // With 3 laps of 400 the finish lies at 1200. rankTempList holds the cars still driving, and
      // rankFinalList takes them over in the order they arrive.
      totalPathLen = static_cast<float>(circleCount) * lap;
      rankTempList.clear();
      rankFinalList.clear();
      rankTempList = carMoveList;
      break;
    case GameLevelModel::Weedout:
      // weedoutTime is the interval and totalUseTime the next deadline: with a useTime of 30, a
      // car goes out at 30, 60, 90 and so on.
      weedoutTime = useTime;
      weedoutCircleCount = 1.0f;
      totalUseTime = weedoutTime;
      weedoutCarList = carMoveList;
      break;
    case GameLevelModel::LimitTime:
      totalUseTime = useTime;
      totalPathLen = static_cast<float>(circleCount) * lap;
      break;
    case GameLevelModel::WuJing:
      // Here both goals cover one lap only: the next crossing of the line and the time allowed
      // until then. UpdateWujin moves them on.
      totalUseTime = lapRule.initTime;
      totalPathLen = lap;
      break;
  }
  isStart = true;
}

void CarManager::FixedUpdate() {
  GameData* data = GameData::Instance();
  // A paused step returns before raceSteps is counted, so the race clock stands still with the
  // race.
  if ((data && data->IsPause()) || !isStart || isFinish) return;
  // The time is worked out from the whole count of steps instead of being summed up, so no
  // rounding error builds up over a long race.
  playerUseTime = GetWorld().time.SecondsOf(++raceSteps);
  // Comes before the mode's check, so a rank that falls due in the deciding step is still handed
  // over.
  HandOverRank(data);
  switch (gameLevelModel) {
    case GameLevelModel::Rank: UpdateCheckRank(); break;
    case GameLevelModel::DualMeet: UpdateCheckDualMeet(); break;
    case GameLevelModel::Weedout: UpdateCheckWeedout(); break;
    case GameLevelModel::LimitTime: UpdateCheckLimitTime(); break;
    case GameLevelModel::WuJing: UpdateWujin(); break;
  }
  UpdateOpponentTips();
  UpdateOpponentCarSpeedChange();
}

// The counting happens inside the condition: without GameData, or once there is a verdict, the
// counter does not move.
void CarManager::HandOverRank(GameData* data) {
  // Once the verdict fell, the place it was given at stays the record's.
  if (!data || verdict != Verdict::None || ++checkRankCount < kRankCheckSteps) return;
  checkRankCount = 0;
  data->SetRank(GetPlayerRank());
}

// Compares whole steps, not seconds. For a budget of 600 steps, orEqual fires in step 600 and the
// strict form in step 601, which leaves the player the whole of the last step.
bool CarManager::ClockPassed(float budget, bool orEqual) const {
  const long long budgetSteps = GetWorld().time.StepsIn(budget);
  return orEqual ? raceSteps >= budgetSteps : raceSteps > budgetSteps;
}

// Held at the deciding step once there is a verdict, because raceSteps can run on while the other
// cars finish.
float CarManager::PlayerRaceTime() const {
  return GetWorld().time.SecondsOf(verdict == Verdict::None ? raceSteps : verdictSteps);
}

// Leaves isFinish to the caller, since a ranked race goes on after the player's result. The
// verdict is stored before FinishGame is called, so whatever that call asks for already sees the
// final time.
void CarManager::FinishRace(bool isWin) {
  verdict = isWin ? Verdict::Win : Verdict::Lose;
  verdictSteps = raceSteps;
  if (GameController* controller = GameController::Instance()) controller->FinishGame(isWin);
}

// Ends in Dead instead of FinishGame. Reborn can take this verdict back.
void CarManager::TimeOut() {
  verdict = Verdict::TimeOut;
  verdictSteps = raceSteps;
  if (GameController* controller = GameController::Instance()) controller->Dead();
}

// Moves cars past the finish from the driving list to the arrived list. Cars arriving in the same
// step are placed in list order, which puts the player first among them.
void CarManager::WalkArrivals(int winningPlace) {
  if (isFinish) return;
  for (std::size_t i = 0; i < rankTempList.size();) {
    CarMove* car = rankTempList[i];
    if (car->moveLen < totalPathLen) {
      ++i;
      continue;
    }
    rankFinalList.push_back(car);
    if (car == playerCarMove)
      FinishRace(static_cast<int>(rankFinalList.size()) <= winningPlace);
    // `i` stays put after an erase, because the next car has moved into this index.
    rankTempList.erase(rankTempList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The race is over when the last car is in, not when the player is.
  if (rankTempList.empty()) isFinish = true;
}

void CarManager::UpdateCheckRank() { WalkArrivals(minRank); }
void CarManager::UpdateCheckDualMeet() { WalkArrivals(1); }

void CarManager::UpdateCheckWeedout() {
  if (isFinish || !ClockPassed(totalUseTime, true) || weedoutCarList.empty()) return;
  totalUseTime += weedoutTime;
  weedoutCircleCount += 1.0f;
  std::size_t last = 0;
  // The strict comparison keeps the earlier car on a tie. The player stands at index 0, so a tie
  // for last place puts the player out.
  for (std::size_t i = 1; i < weedoutCarList.size(); ++i)
    if (weedoutCarList[i]->moveLen < weedoutCarList[last]->moveLen) last = i;
  CarMove* out = weedoutCarList[last];
  if (out == playerCarMove) {
    // The list still counts the player, so its size is the place reached: going out with three
    // cars left is third and wins, with four it is fourth and loses.
    FinishRace(weedoutCarList.size() < 4);
    isFinish = true;
    return;
  }
  // The car leaves only weedoutCarList. It remains in carMoveList, which is why tips and target
  // searches ask IsActive.
  out->GetNode().SetActive(false);
  if (DropItemManage* drops = DropItemManage::Instance()) drops->ShowWeedOut(out->carId);
  weedoutCarList.erase(weedoutCarList.begin() + static_cast<std::ptrdiff_t>(last));
  // The one car left must be the player's, since the player going out has returned above.
  if (weedoutCarList.size() <= 1) {
    FinishRace(true);
    isFinish = true;
  }
}

void CarManager::UpdateCheckLimitTime() {
  if (isFinish) return;
  // The distance is tested before the clock, so crossing the line in the very step the time runs
  // out still wins.
  if (playerCarMove->moveLen >= totalPathLen) {
    isFinish = true;
    FinishRace(true);
  } else if (ClockPassed(totalUseTime, false)) {
    isFinish = true;
    TimeOut();
  }
}

void CarManager::UpdateWujin() {
  if (isFinish) return;
  if (playerCarMove->moveLen >= totalPathLen) {
    totalPathLen += LapLength();
    // With an initTime of 60, a reduceTime of 5 and a minTime of 30, a count of 2 gives 50
    // seconds; a count of 7 would give 25 and is held at 30.
    const float budget = std::max(
        lapRule.initTime - static_cast<float>(wujinCircleCount) * lapRule.reduceTime,
        lapRule.minTime);
    // The new deadline counts from now, so time left over from the last lap is not carried on.
    totalUseTime = playerUseTime + budget;
    ++wujinCircleCount;
  } else if (ClockPassed(totalUseTime, false)) {
    isFinish = true;
    TimeOut();
  }
}

bool CarManager::IsActive(const CarMove* car) const { return car->GetNode().ActiveInHierarchy(); }

// Picks the closest active car behind the player. When none is in range only isShow changes; the
// other fields keep their last values, so isShow has to be read first.
void CarManager::UpdateOpponentTips() {
  const CarMove& player = *carMoveList[0];
  const CarMove* behind = nullptr;
  float gap = 0.0f;
  for (std::size_t i = 1; i < carMoveList.size(); ++i) {
    const CarMove* car = carMoveList[i];
    const float carGap = player.moveLen - car->moveLen;
    // An eliminated car is no longer on the road to be shown.
    if (carGap <= 0.0f || !IsActive(car) || (behind && carGap >= gap)) continue;
    behind = car;
    gap = carGap;
  }
  opponentTips.isShow = behind && gap > 5.0f && gap < tipsMinDistance;
  if (!opponentTips.isShow) return;
  opponentTips.carId = behind->carId;
  // 0.5 means both cars are on the same line. With the player at 3, the other car at 0 and a
  // maxXOffset of 6, the result is 3 / 6 + 0.5 = 1. A maxXOffset of 0 would divide by zero and
  // gives the middle instead.
  opponentTips.xPercent =
      behind->maxXOffset != 0.0f ? (player.xOffset - behind->xOffset) / behind->maxXOffset + 0.5f
                                 : 0.5f;
  opponentTips.distance = gap;
}

// Keeps the field together by moving the opponents' top speed. With a distance of 50 and the
// player at 500, cars beyond 550 are held below the player's speed, cars short of 450 may go
// faster than it, and those between get their own top speed back.
void CarManager::UpdateOpponentCarSpeedChange() {
  if (++changeSpeedCal < kPacingInterval) return;
  changeSpeedCal = 0;
  const CarMove& player = *carMoveList[0];
  for (std::size_t i = 1; i < carMoveList.size(); ++i) {
    CarMove& car = *carMoveList[i];
    if (car.moveLen > player.moveLen + aheadSpeedDownDis) {
      // A slow player must not make a leading car drive backwards.
      car.maxSpeed = std::max(0.0f, player.speed - speedUpChangeValue);
    } else if (car.moveLen < player.moveLen - aheadSpeedDownDis) {
      car.maxSpeed = player.speed + speedDownChangeValue;
    } else {
      // Resetting maxSpeed during one of these effects could cut it short, so the car is left
      // alone until a later pass finds all four flags off.
      const PropControl* prop = propConList[i];
      if (!prop || !(prop->isSpeedUp || prop->isMushroom || prop->isShapeShift || prop->isSpeedAdd))
        car.maxSpeed = car.origMaxSpeed;
    }
  }
}

// One more than the number of cars strictly ahead, so cars level with each other share the better
// place.
int CarManager::GetPlayerRank() const {
  if (carMoveList.empty()) return 1;
  const float own = carMoveList[0]->moveLen;
  int rank = 1;
  for (const CarMove* car : carMoveList)
    if (car->moveLen > own) ++rank;
  return rank;
}

// Hands the rank over at once, without the step interval and the verdict test of HandOverRank.
void CarManager::SetFinalRank() {
  finalRank = GetPlayerRank();
  if (GameData* data = GameData::Instance()) data->SetRank(finalRank);
}

// Orders by distance driven, least first, so a list sorted with it begins with the car furthest
// back.
int CarManager::CompareList(const CarMove* x, const CarMove* y) {
  if (x->moveLen < y->moveLen) return -1;
  if (x->moveLen > y->moveLen) return 1;
  return 0;
}

std::vector<CarMove*> CarManager::GetCarMoveSortList() const {
  std::vector<CarMove*> sorted = carMoveList;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CarMove* x, const CarMove* y) { return CompareList(x, y) < 0; });
  return sorted;
}

// Gives up to preCount active cars ahead of `playerCar`, nearest first: from 100, with cars at
// 180, 120 and 150 and a preCount of 2, it gives 120 and 150. The result is a member that the next
// call overwrites, so a caller that needs it longer must copy it.
const std::vector<CarMove*>& CarManager::GetPreCarList(const CarMove* playerCar, int preCount) {
  sortCarList.clear();
  // Eliminated cars are no targets: a prop must not chase a car that left the race.
  for (CarMove* car : carMoveList)
    if (car != playerCar && IsActive(car)) sortCarList.push_back(car);
  // An insertion sort, stable like std::stable_sort, which would take a buffer from the heap
  // on every launch: the list holds a handful of cars.
  const auto ahead = [](const CarMove* x, const CarMove* y) { return CompareList(x, y) < 0; };
  // Everything before `next` is already sorted. upper_bound finds the place behind any equal cars,
  // which keeps the sort stable, and rotate shifts the rest up by one: in 10, 30, 20 the 20 goes
  // in front of the 30.
  for (auto next = sortCarList.begin(); next != sortCarList.end(); ++next)
    std::rotate(std::upper_bound(sortCarList.begin(), next, *next, ahead), next, next + 1);
  targetCarList.clear();
  for (CarMove* car : sortCarList) {
    if (car->moveLen <= playerCar->moveLen) continue;
    targetCarList.push_back(car);
    if (static_cast<int>(targetCarList.size()) >= preCount) break;
  }
  return targetCarList;
}

// Looks both ahead and behind. Gives null when no other active car is left; of two equally near
// cars the first in the list wins.
CarMove* CarManager::GetNearestCar(const CarMove* playerCar) {
  nearCarList.clear();
  for (CarMove* car : carMoveList)
    if (car != playerCar && IsActive(car)) nearCarList.push_back(car);
  CarMove* nearest = nullptr;
  float nearestGap = 0.0f;
  for (CarMove* car : nearCarList) {
    const float gap = std::abs(car->moveLen - playerCar->moveLen);
    if (nearest && gap >= nearestGap) continue;
    nearest = car;
    nearestGap = gap;
  }
  return nearest;
}

// Takes back a time-out. The clock stood still while isFinish was set, so the bonus added to the
// old deadline is time the player can really use. Clearing the verdict also lets the rank and the
// race time move again.
void CarManager::Reborn() {
  verdict = Verdict::None;
  totalUseTime += kRebornBonusTime;
  isFinish = false;
  if (!propConList.empty() && propConList[0]) propConList[0]->UsePropByType(PropType::SpeedUp);
  if (PlayerSkills* skills = PlayerSkills::Instance()) skills->StartCoolingAll();
}
