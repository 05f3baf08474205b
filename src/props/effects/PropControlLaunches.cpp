// The attacking props of PropControl: what each launches from the item pool and where.
#include <algorithm>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "props/placement/CreatePropManager.h"
#include "props/projectiles/BananaBehaviour.h"
#include "props/projectiles/CarriedBehaviours.h"
#include "props/projectiles/FlyBmobBehaviour.h"
#include "props/projectiles/LightingBehaviour.h"
#include "props/projectiles/MineBehaviour.h"
#include "props/projectiles/MissileBehaviour.h"
#include "props/projectiles/TurtleShellBehaviour.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {
constexpr float kLaunchAhead = 5.0f;
// Applied to the launching car's top speed: a maxSpeed of 50 gives the shell 130.
constexpr float kShellSpeedFactor = 2.6f;
constexpr float kRedShellGap = 6.0f;
}  // namespace

// Looks the pool up on first use and keeps it in itemPool. The result is null when the pool gives
// no node or the node lacks the wanted component, so callers must test it. They also call
// Init(this) themselves before they launch or show the object.
template <typename T>
T* PropControl::Take(const char* templateName) {
  if (!itemPool) itemPool = &GetWorld().GetPools().Get(BehaviourBase::kPoolName);
  Node* node = itemPool->Spawn(templateName);
  if (!node) return nullptr;
  T* behaviour = node->GetComponent<T>();
  if (!behaviour) {
    Log::Warning("PropControl: the pooled \"", templateName, "\" has no behaviour; nothing is launched");
    // The node goes straight back, since a caller that receives null has no way to return it.
    itemPool->Despawn(*node);
  }
  return behaviour;
}

// Pooled nodes come back with the transform of their last use, so position, rotation and scale are
// all set anew, relative to the car. The quaternion takes w first, which makes this one no
// rotation.
void PropControl::Attach(Node& node, const glm::vec3& localPosition) {
  node.SetParent(&GetNode());
  node.localPosition = localPosition;
  node.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  node.localScale = glm::vec3(1.0f);
}

glm::vec3 PropControl::BackOffset() {
  const CarManager* manager = CarManager::Instance();
  return manager ? manager->carBackOffset : glm::vec3(0.0f);
}

// A weapon already on the car is found again by its name; otherwise a new one is mounted.
template <typename T>
T* PropControl::Carried(const char* templateName, bool onCar) {
  // The flag only permits the search. If no child of that name carries the component, the code
  // goes on and mounts a new weapon.
  if (onCar)
    if (Node* mounted = GetNode().Find(templateName))
      if (T* behaviour = mounted->GetComponent<T>()) return behaviour;
  T* behaviour = Take<T>(templateName);
  if (!behaviour) return nullptr;
  // The search above finds the weapon by this name on the next call, so it has to be the template
  // name.
  behaviour->GetNode().SetName(templateName);
  Attach(behaviour->GetNode(), BackOffset());
  behaviour->Init(this);
  return behaviour;
}

// The flags are tested first because Carried would take a new weapon from the pool if none were
// mounted.
void PropControl::HideCarriedWeapons() {
  if (isGlove)
    if (GlovesBehaviour* gloves = Carried<GlovesBehaviour>("GlovesBehaviour", true)) gloves->Hide();
  if (isFireBall)
    if (FireBallBehaviour* balls = Carried<FireBallBehaviour>("FireBallBehaviour", true)) balls->Hide();
}

void PropControl::StartFireBall(float lastTime) {
  FireBallBehaviour* balls = Carried<FireBallBehaviour>("FireBallBehaviour", isFireBall);
  if (!balls) return;
  balls->Show(lastTime);
  PlaySound(SoundName::FireBall);
}

void PropControl::StartGloves() {
  GlovesBehaviour* gloves = Carried<GlovesBehaviour>("GlovesBehaviour", isGlove);
  if (gloves) gloves->Show(Tuning(&GameData::GloveTime));
}

void PropControl::StartMushroom(float lastTime) {
  // Set before the early return, so a second mushroom renews the time of a grown car without
  // repeating the growth, the effects or the sound.
  mushroomTime = lastTime;
  if (isMushroom || isShapeShift || !carMove) return;
  // A car still shrinking from an earlier mushroom snaps to normal size first, so the growth
  // starts from 1.
  SetScaleAtOnce(1.0f);
  scaleTarget = kMushroomScale;
  isMushroom = true;
  Particle(CarParticleType::Mushroom, true, 2.0f);
  carMove->speed = carMove->origMaxSpeed;
  // The top speed reads the prop flags, so isMushroom has to be set before this call, just as
  // EndMushroom clears it before its own.
  carMove->SetMaxSpeed();
  if (MushroomBehaviour* body = Take<MushroomBehaviour>("MushroomBehaviour")) {
    Attach(body->GetNode(), glm::vec3(0.0f));
    body->Init(this);
    body->Launch(lastTime);
  }
  PlaySound(SoundName::Mushroom);
  if (isPlayer) cameraCue.changeBig = true;
  if (mushroomTime <= 0.0f) EndMushroom();
}

void PropControl::EndMushroom() {
  isMushroom = false;
  if (isPlayer) cameraCue.changeBig = false;
  carMove->SetMaxSpeed();
  scaleTarget = 1.0f;
}

// Targets are chosen once, for the whole series. With three missiles and two cars found, the first
// two missiles get a target each and the third gets null; they leave at 0, 0.5 and 1 second. A new
// call replaces a series still under way.
void PropControl::StartMissile(int missileCount) {
  if (!carMove) return;
  missileTargetCount = 0;
  if (CarManager* manager = CarManager::Instance())
    for (CarMove* target : manager->GetPreCarList(carMove, missileCount))
      if (missileTargetCount < kMaxMissiles) missileTargets[missileTargetCount++] = target;
  missileIndex = 0;
  missilesLeft = std::max(0, missileCount);
  // Without this, a call with a count of zero would leave the old series' wait running.
  missileWait.Stop();
  if (missilesLeft > 0) LaunchMissile();
}

void PropControl::LaunchMissile() {
  CarMove* target = missileIndex < missileTargetCount ? missileTargets[missileIndex] : nullptr;
  if (MissileBehaviour* missile = Take<MissileBehaviour>("MissileBehaviour")) {
    missile->Init(this);
    missile->Launch(carMove->moveLen + kLaunchAhead, carMove->xOffset, target, carMove->xOffset);
    PlaySound(SoundName::Shooting);
  }
  // The index and the count move on even when the pool gave no missile, so the series still ends.
  ++missileIndex;
  if (--missilesLeft > 0) missileWait.Start(kWaveGap);
}

void PropControl::StartFlyBomb(int bombCount) {
  if (!carMove) return;
  flyBombCount = bombCount;
  flyBombWavesLeft = kFlyBombWaves;
  flyBombWait.Stop();
  LaunchFlyBombWave();
  if (CreatePropManager* items = CreatePropManager::Instance()) items->InsertGruop();
}

void PropControl::LaunchFlyBombWave() {
  const Node& self = GetNode();
  const glm::vec3 start = self.WorldPosition() - 6.0f * self.Forward() + 6.0f * self.Up();
  for (int j = 1; j < flyBombCount; ++j) {
    FlyBmobBehaviour* bomb = Take<FlyBmobBehaviour>("FlyBombBehaviour");
    // An empty pool cuts short this wave only; the next one is still scheduled below.
    if (!bomb) break;
    // The draw comes from Device::Rules, so adding, removing or reordering draws here shifts the
    // later results taken from it.
    const float lane = Device::Rules().Range(-10.0f, 10.0f);
    const glm::vec3 end = carMove->PointAt(carMove->moveLen + kFlyBombAhead + kFlyBombGap * j, lane);
    bomb->Init(this);
    bomb->Launch(start, end);
    AudioManger::Instance().PlaySound(SoundName::Shooting);
  }
  if (--flyBombWavesLeft > 0) flyBombWait.Start(kWaveGap);
}

// The user's own lane is the left, middle or right one of the three, depending on its place on the
// road. At -14 the shells run at -14, -8 and -2; at 3 they run at -3, 3 and 9; at 14 they run at
// 2, 8 and 14. The limits of -12 and 12 count as middle, which puts the outermost lane at 18.
float PropControl::RedShellBaseOffset(float xOffset) {
  if (xOffset < -12.0f) return xOffset;
  if (xOffset <= 12.0f) return xOffset - kRedShellGap;
  return xOffset - 2.0f * kRedShellGap;
}

void PropControl::LaunchShell(const char* templateName, float offset) {
  if (TurtleShellBehaviour* shell = Take<TurtleShellBehaviour>(templateName)) {
    shell->Init(this);
    // Top speed is used instead of current speed, so a car that was just slowed hands its shell
    // the same value.
    shell->Launch(carMove->moveLen + kLaunchAhead, offset, carMove->maxSpeed * kShellSpeedFactor);
  }
}

void PropControl::StartGreenTurtleShell() {
  if (!carMove) return;
  LaunchShell("GreenTurtleShellBehaviour", carMove->xOffset);
  PlaySound(SoundName::ShellShoot);
}

void PropControl::StartRedTurtleShell() {
  if (!carMove) return;
  const float base = RedShellBaseOffset(carMove->xOffset);
  for (int k = 0; k < 3; ++k) LaunchShell("RedTurtleShellBehaviour", base + kRedShellGap * k);
  PlaySound(SoundName::ShellShoot);
}

void PropControl::StartBananaPeel() {
  World& world = GetWorld();
  // The clean-up below asks the pool about each peel, so the pool is needed before Take would look
  // it up.
  if (!itemPool) itemPool = &world.GetPools().Get(BehaviourBase::kPoolName);
  // Hit peels went back to the pool; the oldest makes room for the new one.
  std::erase_if(peelsOut, [&](NodeHandle out) {
    const Node* peel = world.Get(out);
    return !peel || !itemPool->IsSpawned(*peel);
  });
  // The clean-up has dropped each handle that no longer leads to a spawned peel, so the front one
  // can be followed without a null test. Recycling comes before Take, which keeps the car within
  // the eight peels the pool is sized for.
  if (peelsOut.size() >= kMostPeelsOut) {
    if (BananaBehaviour* oldest = world.Get(peelsOut.front())->GetComponent<BananaBehaviour>()) oldest->Recycle();
    peelsOut.erase(peelsOut.begin());
  }
  if (BananaBehaviour* peel = Take<BananaBehaviour>("BananaPeelBehaviour")) {
    peel->GetNode().SetWorldPosition(GetNode().WorldPosition());
    peel->Init(this);
    // A handle is kept, not a pointer, because the peel may be gone by the next drop.
    peelsOut.push_back(peel->GetNode().Handle());
  }
}

std::vector<PropControl::ProjectileRoom> PropControl::ProjectilesAtOnce(int pickupsDuringFlight) {
  // A car holds one prop and picks up another to launch again: while one launch flies, the
  // car can launch once more for each pickup it reaches.
  const int launches = 1 + std::max(0, pickupsDuringFlight);
  // Fly bombs come in waves kWaveGap apart, each bomb flying a second: three waves are in the
  // air at once, and a new run may start while the last one's final wave still flies.
  constexpr int kFlyBombsPerWave = 2;
  // A wave launched at 0 is still flying when those at 0.5 and 1 second leave: 1 / 0.5 + 1 = 3.
  // With two bombs a wave and two overlapping runs, the pool needs 2 * 2 * 3 = 12.
  const int flyBombWavesAloft = static_cast<int>(1.0f / kWaveGap) + 1;
  return {
      // One missile a launch (UsePropByType).
      {"MissileBehaviour", launches},
      {"GreenTurtleShellBehaviour", launches},
      {"RedTurtleShellBehaviour", launches * 3},
      {"MineBehaviour", launches},
      {"FlyBombBehaviour", 2 * kFlyBombsPerWave * flyBombWavesAloft},
      {"BananaPeelBehaviour", static_cast<int>(kMostPeelsOut)},
      {"LightingBehaviour", launches},
      // Carried: one each, found again on the car while it lasts.
      {"FireBallBehaviour", 1},
      {"GlovesBehaviour", 1},
      {"MushroomBehaviour", 1},
  };
}

void PropControl::StartMine() {
  if (!carMove) return;
  if (MineBehaviour* mine = Take<MineBehaviour>("MineBehaviour")) {
    mine->GetNode().SetWorldPosition(GetNode().WorldPosition());
    mine->Init(this);
    mine->Launch(carMove->moveLen, carMove->xOffset, carMove);
  }
}

// The strike does not depend on the bolt: with none in the pool, the wait still starts. The flash
// comes on after 0.5 seconds, and the hits fall after 1 second, as the flash goes off.
void PropControl::StartLighting() {
  if (LightingBehaviour* bolt = Take<LightingBehaviour>("LightingBehaviour")) {
    Attach(bolt->GetNode(), BackOffset());
    bolt->Init(this);
    bolt->Show();
  }
  lightingStage = 0;
  lightingWait.Start(kLightingLead);
}

// Meant to run each time lightingWait ends. The first run starts a second wait; the second run
// starts none, which closes the sequence.
void PropControl::AdvanceLighting() {
  PropControl* player = PlayerProps();
  if (lightingStage == 0) {
    // The flash is the player's to see, whoever called the lightning down.
    if (player) player->cameraCue.lightingFlash = true;
    lightingStage = 1;
    lightingWait.Start(kLightingLead);
    return;
  }
  if (player) player->cameraCue.lightingFlash = false;
  // The caster is skipped, and each other car's own LightingHit decides whether immunity,
  // invincibility or a shield stops the strike.
  for (CarMove* other : OtherCars())
    if (other != carMove && other->propCon) other->propCon->LightingHit();
  if (isPlayer) ShowHitEvent.Invoke(PropType::Lighting);
}

// Nothing is launched: the ink reaches the car GetNearestCar returns at once, and that car's own
// defences still apply.
void PropControl::StartCuttleFish() {
  CarManager* manager = CarManager::Instance();
  CarMove* victim = manager && carMove ? manager->GetNearestCar(carMove) : nullptr;
  // A race with no other car on the road has nobody to ink.
  if (!victim || !victim->propCon) return;
  victim->propCon->CuttleFishHit();
  if (isPlayer) ShowHitEvent.Invoke(PropType::CuttleFish);
}
