#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "shared/GameLevelModel.h"

class CarMove;
class GameData;
class PropControl;

namespace orvik {
class Node;
class Pool;
}  // namespace orvik

// The referee of one race. At scene start it decides the mode and the field from the profile
// and the level tables, builds the player's car and up to four opponents on their slots and
// sets the goal (distance, time budget or elimination interval). Every fixed step of a running
// race it applies the mode's rule and ends the race through the session controller, paces the
// opponents against the player (a rubber band on their top speed) and keeps the data of the
// indicator for the nearest car behind. It answers the ranking and target questions of the
// display and the props, and gives the time bonus of a revive. It never moves a car: it reads
// path lengths and writes only the opponents' top speed.
class CarManager : public orvik::Component, public orvik::SceneInstance<CarManager> {
 public:
  static constexpr int kSlotCount = 4;
  static constexpr std::array<float, kSlotCount> kSlotOffsets{-18.0f, -9.0f, 9.0f, 18.0f};
  static constexpr float kRebornBonusTime = 20.0f;
  static constexpr int kPacingInterval = 40;
  // The live place goes to the race record (and its ranking mission) every this many steps.
  static constexpr int kRankCheckSteps = 9;

  // What the display shows about the nearest car behind the player.
  struct OpponentTips {
    bool isShow = false;
    int carId = 0;
    float xPercent = 0.0f;
    float distance = 0.0f;
  };
  // The last verdict given to the session, kept for the record (bots, tests).
  enum class Verdict { None, Win, Lose, TimeOut };

  static CarManager* Instance() { return SceneInstance<CarManager>::Instance(); }

  bool isTest = false;
  bool isTestSelfLocalLevelData = false;
  int playerCarID = 0;
  orvik::NodeHandle playerCarTrans;
  std::vector<orvik::NodeHandle> opponentCarTrans;
  std::vector<int> opponnetCarIDList;
  std::vector<CarMove*> carMoveList;
  std::vector<PropControl*> propConList;
  orvik::Pool* characterPool = nullptr;
  glm::vec3 carScale{1.0f};
  glm::vec3 carBackOffset{0.0f, 0.0f, -1.8f};
  float aheadSpeedDownDis = 150.0f;
  float lastSpeedUpDis = 150.0f;
  float speedUpChangeValue = 20.0f;
  float speedDownChangeValue = 70.0f;
  int changeSpeedCal = 0;
  int checkRankCount = 0;
  float tipsMinDistance = 100.0f;
  std::vector<CarMove*> sortCarList;
  std::vector<CarMove*> targetCarList;
  std::vector<CarMove*> nearCarList;
  GameLevelModel gameLevelModel = GameLevelModel::Rank;
  int curLevel = 0;
  CarMove* playerCarMove = nullptr;
  int finalRank = 0;
  float playerUseTime = 0.0f;
  // The race clock: fixed steps raced (playerUseTime is this in seconds). Time budgets are
  // compared in steps, so a 28 s interval ends after exactly 1400 steps.
  long long raceSteps = 0;
  float totalUseTime = 0.0f;
  float totalPathLen = 0.0f;
  int circleCount = 1;
  bool isFinish = false;
  bool isStart = false;
  std::vector<CarMove*> rankTempList;
  std::vector<CarMove*> rankFinalList;
  float weedoutTime = 0.0f;
  float weedoutCircleCount = 0.0f;
  std::vector<CarMove*> weedoutCarList;
  int wujinCircleCount = 1;

  // The arrival place a rank race needs to be won; the level's ranking mission sets it.
  int minRank = 5;
  OpponentTips opponentTips;
  Verdict verdict = Verdict::None;
  // The race clock when the player's race was decided (arrival, elimination or time-out).
  long long verdictSteps = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  int FixedPhase() const override;
  void FixedUpdate() override;

  // The race set-up; the scene start runs it once. False, with the reason logged and kept,
  // when the tables or the scene cannot give this race: then no rule ever runs.
  bool SetUpRace();
  bool CanRaceStart() const { return startFailure.empty(); }
  const std::string& StartFailure() const { return startFailure; }

  int GetPlayerRank() const;
  void SetFinalRank();
  std::vector<CarMove*> GetCarMoveSortList() const;
  static int CompareList(const CarMove* x, const CarMove* y);
  const std::vector<CarMove*>& GetPreCarList(const CarMove* playerCar, int preCount);
  CarMove* GetNearestCar(const CarMove* playerCar);
  void Reborn();
  // The player's race time: the race clock when the verdict fell, or now while there is none.
  float PlayerRaceTime() const;

  void SetWujinOpponentIDList();
  void InitCarModel();
  void InitGameModel();
  void UpdateCheckRank();
  void UpdateCheckDualMeet();
  void UpdateCheckWeedout();
  void UpdateCheckLimitTime();
  void UpdateWujin();
  void UpdateOpponentTips();
  void UpdateOpponentCarSpeedChange();

 private:
  struct LapRule {
    float initTime = 0.0f;
    float reduceTime = 0.0f;
    float minTime = 0.0f;
  };

  bool ReadRaceConfig();
  bool CheckTables();
  bool Fail(std::string reason);
  // The cars that will race, in slot order, after the player's own character is left out.
  std::vector<int> FieldOpponents() const;
  orvik::Node* BuildCar(orvik::NodeHandle carNode, int modelId, bool isPlayer);
  void AttachRobotForm(orvik::NodeHandle carNode, orvik::Node* model, int modelId);
  void WalkArrivals(int winningPlace);
  void FinishRace(bool isWin);
  void TimeOut();
  float LapLength() const;
  bool IsActive(const CarMove* car) const;
  void HandOverRank(GameData* data);
  // The race clock has passed (or, with `orEqual`, reached) a time budget.
  bool ClockPassed(float budget, bool orEqual) const;

  LapRule lapRule;
  float useTime = 0.0f;
  bool setUpDone = false;
  std::string startFailure;
};
