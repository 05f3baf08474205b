#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "data/profile/PlayerDataChangeHandler.h"
#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "shared/PropType.h"
#include "shared/SoundName.h"

class BehaviourBase;
class CarMove;
class CarParticleControl;
class GameData;
class ItemBase;
enum class CarParticleType;

namespace orvik {
class Node;
class Pool;
}

// What the race camera shows for the props of the player's car. The props only record it; the
// camera reads it each fixed step (it reads the speed states from the flags themselves).
struct PropCameraCue {
  bool changeBig = false;
  bool lightingFlash = false;
};

// The one place where props act on a racing car. It holds the prop the car picked up and uses
// it, runs the car's timed prop states (the car's top speed reads their flags), launches the
// pooled projectiles and hazards of the attacking props, and receives every hit, deciding
// whether it lands and which disturbance the car suffers.
//
// Every countdown here runs on the fixed step and only while the race runs, so a pause
// freezes them and the same seed gives the same race at any frame rate. Nothing here draws:
// the display, the camera and the kart's views read the state and the tip events.
class PropControl : public orvik::Component {
 public:
  PropControl() { peelsOut.reserve(kMostPeelsOut); }
  // The wait before each new invincibility counts down (the car is already protected).
  static constexpr float kInvincibleLead = 0.8f;
  static constexpr float kInvincibleTime = 2.6f;
  static constexpr float kMushroomScale = 1.8f;
  static constexpr float kScaleTime = 0.3f;
  // The first bomb of each fly-bomb wave lands this far ahead, the next ones kFlyBombGap apart.
  static constexpr float kFlyBombAhead = 100.0f;
  static constexpr float kFlyBombGap = 30.0f;
  static constexpr int kFlyBombWaves = 10;
  static constexpr float kWaveGap = 0.5f;
  static constexpr float kLightingLead = 0.5f;
  static constexpr float kAutoUseMin = 0.5f;
  static constexpr float kAutoUseMax = 2.5f;

  bool isPlayer = false;
  CarMove* carMove = nullptr;
  CarParticleControl* carParticleControl = nullptr;
  // The player's magnet volume, the child "MagnetCheck"; on while the magnet state runs.
  orvik::NodeHandle magnetCheckGO;
  orvik::Pool* itemPool = nullptr;
  // The pick-up touched last.
  ItemBase* item = nullptr;
  bool isSpeedUp = false;
  float speedUpTime = 0.0f;
  bool isSpeedAdd = false;
  float speedAddTime = 0.0f;
  bool isMagnet = false;
  float magnetTime = 0.0f;
  bool isShield = false;
  float shieldTime = 0.0f;
  bool isFireBall = false;
  bool isGlove = false;
  bool isMushroom = false;
  float mushroomTime = 0.0f;
  float cuttleFishTime = 0.0f;
  bool isInvincible = false;
  float invincibleTime = kInvincibleTime;
  orvik::NodeHandle carTrans;
  orvik::NodeHandle shapeShiftTrans;
  bool isShapeShift = false;
  float shapeShftTime = 0.0f;
  int curHavePropId = 0;

  // Ink covers the player's screen while this is true.
  bool IsInked() const { return cuttleFishTime > 0.0f; }
  // The player's prop button takes no press while a speed-up or robot form runs.
  bool IsPropLocked() const { return isSpeedUp || isShapeShift; }
  // The car's scale while it grows or shrinks back: 1 normally, 1.8 grown.
  float CarScale() const { return carScale; }

  PropCameraCue cameraCue;
  // The player's prop tips: a prop of the player's landed, a prop hit the player.
  PlayerDataChangeHandler<PropType> ShowHitEvent;
  PlayerDataChangeHandler<PropType> ShowBeHitEvent;
  // A hit used the shield up before its time (the shield button starts again).
  PlayerDataChangeHandler<bool> ShieldBrokenEvent;

  int FixedPhase() const override;
  void FixedUpdate() override;

  void Init();
  // A pick-up's trigger met: the item decides what the car gets.
  void OnTriggerEnter(orvik::Node& other) override;
  // Takes a prop into the car's single slot; an opponent uses it a short random time later.
  void GetProp(int propId);
  void UseCurProp();
  void UsePropByType(PropType propType);

  void StartSpeedUp(float lastTime);
  void StartSpeedAdd(float lastTime);
  void StartMagnet(float lastTime);
  void StartShield(float lastTime);
  void StopShield();
  void StartFireBall(float lastTime);
  void StartGloves();
  void StartMissile(int missileCount);
  void StartFlyBomb(int bombCount);
  void StartGreenTurtleShell();
  void StartRedTurtleShell();
  void StartMushroom(float lastTime);
  // Drops a peel where the car is. A car keeps at most kMostPeelsOut on the road: one more
  // takes its oldest away (peels lie until a car hits them, so without a limit a long race
  // could hold any number).
  void StartBananaPeel();
  static constexpr std::size_t kMostPeelsOut = 8;
  // The projectiles and carried weapons of each kind the car can have out at once, by pool
  // template name, given the prop pickups it can reach during the longest flight: what the race
  // builds for each car while it loads.
  struct ProjectileRoom {
    const char* templateName;
    int count;
  };
  static std::vector<ProjectileRoom> ProjectilesAtOnce(int pickupsDuringFlight);
  // The longest any launched projectile flies: a shell is spent after 400 units of track, and
  // from a standstill at +2 a step that takes it 141 steps; missiles, mines, fly bombs and bolts
  // end sooner.
  static constexpr float kLongestFlight = 3.0f;
  void StartLighting();
  void StartCuttleFish();
  void StartMine();
  void StartShapeShift(float lastTime);
  void StartInvincible();
  void ChangeToCar();

  // Each answers whether the hit landed: speed-up and robot form make the car immune,
  // invincibility blocks all but fire balls and ink, and a shield absorbs one hit.
  bool MissileHit();
  bool FlyBombHit();
  bool FireBallHit();
  bool MushroomHit();
  bool GlovesHit();
  bool SlipHit();
  bool LightingHit();
  bool TurtleShellHit();
  bool MineHit();
  bool CuttleFishHit();

  // The lateral offset of the leftmost of three red shells for a user at `xOffset`: the three
  // lanes stay on the road.
  static float RedShellBaseOffset(float xOffset);

 private:
  friend class BehaviourBase;
  enum class HitKind;
  // A wait of fixed-step race time; negative when nothing waits.
  struct StepWait {
    float left = -1.0f;
    bool Waiting() const { return left >= 0.0f; }
    void Start(float seconds) { left = seconds; }
    void Stop() { left = -1.0f; }
    // True on the step the wait ends.
    bool Tick(float dt);
  };

 public:
  struct HitRule;
  // The player's car's prop state, the one the display and the camera follow.
  static PropControl* PlayerProps();

 private:
  static float Tuning(float GameData::*value);
  static const std::vector<CarMove*>& OtherCars();
  static glm::vec3 BackOffset();
  bool Hit(const HitRule& rule);
  void ApplyHit(const HitRule& rule);
  void PlaySound(SoundName name) const;
  // Shows or stops one of the car's effects; a positive autoStopAfter stops it by itself.
  void Particle(CarParticleType type, bool on, float autoStopAfter = 0.0f) const;
  void Shake();
  template <typename T>
  T* Take(const char* templateName);
  template <typename T>
  T* Carried(const char* templateName, bool onCar);
  void Attach(orvik::Node& node, const glm::vec3& localPosition);
  void HideCarriedWeapons();

  void SetSpeedLook(bool on);
  void EndSpeedUp();
  void EndSpeedAdd(bool withExitEffects);
  void EndMagnet();
  void EndShield();
  void EndMushroom();
  void ShowRobot(bool robot);
  void PlayShapeShiftParticles();
  void EndShapeShift();
  void LaunchMissile();
  void LaunchFlyBombWave();
  void LaunchShell(const char* templateName, float offset);
  void AdvanceLighting();
  void AdvanceAutoUse(float dt);
  void AdvanceScale(float dt);
  void SetScaleAtOnce(float scale);

  static constexpr int kMaxMissiles = 4;
  // The missile launch under way: its targets, taken when it began, and one missile a wait.
  CarMove* missileTargets[kMaxMissiles] = {};
  int missileTargetCount = 0;
  int missileIndex = 0;
  int missilesLeft = 0;
  StepWait missileWait;
  int flyBombWavesLeft = 0;
  int flyBombCount = 0;
  StepWait flyBombWait;
  int lightingStage = 0;
  StepWait lightingWait;
  // The car's peels on the road, oldest first.
  std::vector<orvik::NodeHandle> peelsOut;
  StepWait invincibleLead;
  bool invincibleCounting = false;
  StepWait shapeParticleWait;
  bool shapeShiftCounting = false;
  StepWait changeToCarWait;
  // An opponent's prop waits for the race to run and the robot form to end, then a drawn delay.
  bool autoUsePending = false;
  StepWait autoUseWait;
  float carScale = 1.0f;
  float scaleTarget = 1.0f;
};
