/*
 * Holds a car's current prop and runs the effects that props start. A trigger hands the car to the
 * touched item, GetProp stores an id, and UsePropByType turns an id into one of the Start methods.
 * Timed effects pair a flag with a remaining time that FixedUpdate counts down, calling the
 * matching End method at zero; StepWait handles one-shot delays. The effects are not independent:
 * speed-up replaces the extra speed, and the robot form ends the mushroom and blocks the extra
 * speed.
 */
#include "props/effects/PropControl.h"

#include <algorithm>

#include "data/IDTool.h"
#include "data/tables/ModelData.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/pickups/ItemBase.h"
#include "props/placement/CreatePropManager.h"
#include "race/car/AnimatorManager.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/car/MechaAnimatorManager.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/session/RaceStepOrder.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr const char* kItemPool = "ItemPool";

// Unlike the skill buttons' test, a missing GameData counts as not paused here, so the effects
// still run.
bool IsPaused() {
  const GameData* data = GameData::Instance();
  return data && data->IsPause();
}

}  // namespace

// Takes a pointer to the GameData field to read. Without GameData the answer is 0, and a speed-up,
// extra speed, shield or magnet started with 0 ends within the same call.
float PropControl::Tuning(float GameData::*value) {
  const GameData* data = GameData::Instance();
  return data ? data->*value : 0.0f;
}

// A negative left means stopped. With left at 0.05 and steps of 0.02 it falls to 0.03 and 0.01,
// then passes zero on the third call, which answers true once and stops the wait.
bool PropControl::StepWait::Tick(float dt) {
  if (left < 0.0f) return false;
  left -= dt;
  if (left > 0.0f) return false;
  left = -1.0f;
  return true;
}

int PropControl::FixedPhase() const { return RaceStepOrder::Props; }

void PropControl::Init() {
  itemPool = &GetWorld().GetPools().Get(kItemPool);
  carMove = GetComponent<CarMove>();
  carParticleControl = GetComponent<CarParticleControl>();
  // The magnet's volume is looked up for the player alone; the other cars go without this handle.
  if (isPlayer)
    if (const Node* magnet = GetNode().Find("MagnetCheck")) magnetCheckGO = magnet->Handle();
}

void PropControl::PlaySound(SoundName name) const {
  if (isPlayer) AudioManger::Instance().PlaySound(name);
}

// A positive autoStopAfter lets the particle end by itself after that time; otherwise it is
// started without automatic stop and needs a call with on false.
void PropControl::Particle(CarParticleType type, bool on, float autoStopAfter) const {
  if (!carParticleControl) return;
  if (on)
    carParticleControl->PlayParticle(type, autoStopAfter > 0.0f, autoStopAfter);
  else
    carParticleControl->StopParticle(type);
}

const std::vector<CarMove*>& PropControl::OtherCars() {
  // The result is a reference, so the empty list must outlive the call. The manager's list can
  // hold this car too, which is why StartSpeedUp skips its own.
  static const std::vector<CarMove*> none;
  const CarManager* manager = CarManager::Instance();
  return manager ? manager->carMoveList : none;
}

PropControl* PropControl::PlayerProps() {
  const CarManager* manager = CarManager::Instance();
  // The first entry of the manager's list is taken as the player's.
  return manager && !manager->propConList.empty() ? manager->propConList[0] : nullptr;
}

// ---- Holding and using --------------------------------------------------------------------

void PropControl::OnTriggerEnter(Node& other) {
  if (ItemBase* touched = ItemBase::OfTrigger(other)) {
    item = touched;
    item->GetItem(this);
  }
}

void PropControl::GetProp(int propId) {
  // A prop still held is replaced unused.
  curHavePropId = propId;
  if (isPlayer) return;
  autoUsePending = true;
  // An opponent's older delay is dropped, so the new prop gets a fresh one from AdvanceAutoUse.
  autoUseWait.Stop();
}

void PropControl::UseCurProp() {
  if (curHavePropId == 0) return;
  // The id is cleared after the effect has started, so it is still set while the Start method
  // runs.
  UsePropByType(static_cast<PropType>(curHavePropId));
  curHavePropId = 0;
}

void PropControl::UsePropByType(PropType propType) {
  switch (propType) {
    case PropType::SpeedUp: StartSpeedUp(Tuning(&GameData::SpeedUpTime)); break;
    case PropType::FlyBmob: StartFlyBomb(3); break;
    case PropType::Shield: StartShield(Tuning(&GameData::ShieldTime)); break;
    case PropType::ShapeShift: StartShapeShift(Tuning(&GameData::ShapeTime)); break;
    case PropType::Missile: StartMissile(1); break;
    case PropType::BananaPeel: StartBananaPeel(); break;
    case PropType::Mushroom: StartMushroom(Tuning(&GameData::MushroomTime)); break;
    case PropType::FireBall: StartFireBall(Tuning(&GameData::FireBallTime)); break;
    case PropType::Mine: StartMine(); break;
    case PropType::Gloves: StartGloves(); break;
    case PropType::CuttleFish: StartCuttleFish(); break;
    case PropType::GreenTurtleShell: StartGreenTurtleShell(); break;
    case PropType::RedTurtleShell: StartRedTurtleShell(); break;
    case PropType::Lighting: StartLighting(); break;
    case PropType::SpeedAdd: StartSpeedAdd(Tuning(&GameData::SpeedAddTime)); break;
    default: Log::Warning("PropControl: ", static_cast<int>(propType), " is no prop; nothing starts");
  }
  // Skill buttons and the free fly bomb come through here as well, so they count as item uses
  // along with held props.
  if (!isPlayer) return;
  if (GameData* data = GameData::Instance()) data->SetItemUseCount(data->itemUseCount() + 1);
}

// ---- The fixed step -----------------------------------------------------------------------

void PropControl::FixedUpdate() {
  // Returning before the timers freezes every effect of the car during a pause.
  if (IsPaused() || !carMove) return;
  const float dt = GetWorld().time.fixedDeltaTime;
  // The flag is tested first, so the time of an effect that is off is not touched. The same holds
  // for the four lines below.
  if (isSpeedUp && (speedUpTime -= dt) <= 0.0f) EndSpeedUp();
  if (isSpeedAdd && (speedAddTime -= dt) <= 0.0f) EndSpeedAdd(true);
  if (isMagnet && (magnetTime -= dt) <= 0.0f) EndMagnet();
  if (isShield && (shieldTime -= dt) <= 0.0f) EndShield();
  if (isMushroom && (mushroomTime -= dt) <= 0.0f) EndMushroom();
  if (cuttleFishTime > 0.0f) cuttleFishTime = std::max(0.0f, cuttleFishTime - dt);

  // isInvincible is already set during the lead; this only opens the countdown, which takes its
  // first dt in the same step.
  if (invincibleLead.Tick(dt)) invincibleCounting = true;
  if (invincibleCounting && (invincibleTime -= dt) <= 0.0f) {
    invincibleCounting = false;
    isInvincible = false;
  }

  if (shapeParticleWait.Tick(dt)) PlayShapeShiftParticles();
  // ChangeToCar starts changeToCarWait, and the next line already takes this step's dt from it.
  if (shapeShiftCounting && (shapeShftTime -= dt) <= 0.0f) ChangeToCar();
  if (changeToCarWait.Tick(dt)) EndShapeShift();

  if (missileWait.Tick(dt)) LaunchMissile();
  if (flyBombWait.Tick(dt)) LaunchFlyBombWave();
  if (lightingWait.Tick(dt)) AdvanceLighting();
  // Comes after the form's end, so an opponent that turns back into a car in this step draws its
  // delay in the same step.
  AdvanceAutoUse(dt);
  AdvanceScale(dt);
}

void PropControl::AdvanceAutoUse(float dt) {
  if (!autoUsePending) return;
  if (!autoUseWait.Waiting()) {
    // The delay is drawn only once the robot form is over, so it always follows the form.
    if (!isShapeShift) autoUseWait.Start(Device::Rules().Range(kAutoUseMin, kAutoUseMax));
    // The delay starts counting on the next step.
    return;
  }
  if (!autoUseWait.Tick(dt)) return;
  autoUsePending = false;
  // Uses whatever is held by now; with nothing held the call does nothing.
  UseCurProp();
}

void PropControl::AdvanceScale(float dt) {
  if (carScale == scaleTarget) return;
  // The rate covers the whole way from 1 to kMushroomScale in kScaleTime. If those were 1.5 and
  // 0.5 s, a 0.02 s step would change the scale by 0.02. The clamp below lands exactly on the
  // target, which the equality test above relies on.
  const float step = (kMushroomScale - 1.0f) / kScaleTime * dt;
  carScale = carScale < scaleTarget ? std::min(carScale + step, scaleTarget)
                                    : std::max(carScale - step, scaleTarget);
  GetNode().localScale = glm::vec3(carScale);
}

void PropControl::SetScaleAtOnce(float scale) {
  // Target and current scale are set together, or AdvanceScale would move the car away from the
  // new size.
  carScale = scaleTarget = scale;
  GetNode().localScale = glm::vec3(scale);
}

// ---- Speed states -------------------------------------------------------------------------

void PropControl::SetSpeedLook(bool on) {
  if (on) {
    Particle(CarParticleType::SpeedUp, true);
    if (carMove->animManager) carMove->animManager->SpeedUp();
  } else {
    Particle(CarParticleType::SpeedUp, false);
    if (carMove->animManager) carMove->animManager->SpeedUpBack();
  }
}

void PropControl::StartSpeedUp(float lastTime) {
  // Written before the running test, so a second use renews the time without repeating the sound,
  // the strike or the count.
  speedUpTime = lastTime;
  if (isSpeedUp || !carMove) return;
  // The extra speed gives way without its ending: the speed-up keeps its look going.
  if (isSpeedAdd) isSpeedAdd = false;
  isSpeedUp = true;
  PlaySound(SoundName::SpeedUp);
  SetSpeedLook(true);
  // The speed jumps to the new maximum at once instead of building up.
  carMove->speed = carMove->SetMaxSpeed();
  // This strike bypasses the other cars' protections: it is no hit.
  const float stun = Tuning(&GameData::SpeedUpLightingVertigoTime);
  for (CarMove* other : OtherCars())
    if (other != carMove) other->CarLighting(stun);
  if (isPlayer)
    if (GameData* data = GameData::Instance()) data->SetSpeeedUpCount(data->speeedUpCount() + 1);
  if (speedUpTime <= 0.0f) EndSpeedUp();
}

void PropControl::EndSpeedUp() {
  isSpeedUp = false;
  // The returned value is not assigned here, unlike at the start, so this line itself does not set
  // the current speed.
  carMove->SetMaxSpeed();
  SetSpeedLook(false);
}

void PropControl::StartSpeedAdd(float lastTime) {
  // A refused start may leave a time behind, but it does not count down while isSpeedAdd is false.
  // During a running extra speed this renews it.
  speedAddTime = lastTime;
  if (isSpeedAdd || isSpeedUp || isShapeShift || !carMove) return;
  isSpeedAdd = true;
  PlaySound(SoundName::SpeedUp);
  SetSpeedLook(true);
  carMove->speed = carMove->SetMaxSpeed();
  if (isPlayer)
    if (GameData* data = GameData::Instance()) data->SetSpeeedUpCount(data->speeedUpCount() + 1);
  if (speedAddTime <= 0.0f) EndSpeedAdd(true);
}

void PropControl::EndSpeedAdd(bool withExitEffects) {
  isSpeedAdd = false;
  // Without exit effects only the flag falls; the look and the maximum speed stay for whatever
  // takes over.
  if (!withExitEffects) return;
  carMove->SetMaxSpeed();
  SetSpeedLook(false);
}

// ---- Shield and magnet --------------------------------------------------------------------

void PropControl::StartShield(float lastTime) {
  // Taking a shield while one is up just renews its time.
  shieldTime = lastTime;
  if (isShield) return;
  isShield = true;
  Particle(CarParticleType::Shield, true);
  PlaySound(SoundName::Shield);
  if (shieldTime <= 0.0f) EndShield();
}

void PropControl::EndShield() {
  isShield = false;
  Particle(CarParticleType::Shield, false);
  PlaySound(SoundName::ShieldBroken);
}

// The early end, as opposed to running out. The event follows EndShield, so listeners find
// isShield already false; PlayerSkills uses it to clear the shield's cool-down. Without a shield
// nothing is reported.
void PropControl::StopShield() {
  if (!isShield) return;
  EndShield();
  ShieldBrokenEvent.Invoke(true);
}

void PropControl::StartMagnet(float lastTime) {
  magnetTime = lastTime;
  if (isMagnet) return;
  isMagnet = true;
  // The handle is resolved at each use, so a missing or destroyed volume is skipped while the flag
  // and the particles still work.
  if (Node* volume = GetWorld().Get(magnetCheckGO)) volume->SetActive(true);
  Particle(CarParticleType::Magnet, true);
  if (magnetTime <= 0.0f) EndMagnet();
}

void PropControl::EndMagnet() {
  isMagnet = false;
  if (Node* volume = GetWorld().Get(magnetCheckGO)) volume->SetActive(false);
  Particle(CarParticleType::Magnet, false);
}

// ---- Mushroom and robot form --------------------------------------------------------------

void PropControl::StartShapeShift(float lastTime) {
  // A second use during the form only rewrites the time, which matters while shapeShiftCounting is
  // set and no longer once ChangeToCar has begun the way back.
  shapeShftTime = lastTime;
  if (isShapeShift || !carMove) return;
  // The growth ends without its ending: the robot takes over the framing and the speed.
  if (isMushroom) {
    isMushroom = false;
    SetScaleAtOnce(1.0f);
  }
  HideCarriedWeapons();
  ShowRobot(true);
  if (carMove->mechaAnimManager) {
    carMove->mechaAnimManager->Init();
    carMove->mechaAnimManager->Open();
  }
  // Stays set until EndShapeShift, through the closing attack too. Meanwhile the extra speed
  // cannot start and an opponent's automatic use gets no new delay.
  isShapeShift = true;
  carMove->speed = carMove->origMaxSpeed;
  carMove->SetMaxSpeed();
  // The particles, the sound and the camera change follow 0.8 s after the robot appears, unless
  // ChangeToCar comes first and cancels them.
  shapeParticleWait.Start(0.8f);
  shapeShiftCounting = true;
  if (isPlayer) {
    if (const GameData* data = GameData::Instance()) {
      const std::string& changeSound = ModelData::Instance().GetChangeSound(data->selectedModelId);
      if (!changeSound.empty()) AudioManger::Instance().PlaySoundByName(changeSound);
    }
    AudioManger::Instance().StopSound(SoundName::Drifting);
    if (CreatePropManager* items = CreatePropManager::Instance()) items->InsertGruop();
  }
  if (shapeShftTime <= 0.0f) ChangeToCar();
}

// Switches the two models in opposite directions, so one is shown as the other is hidden.
void PropControl::ShowRobot(bool robot) {
  World& world = GetWorld();
  if (Node* model = world.Get(carTrans)) model->SetActive(!robot);
  if (Node* model = world.Get(shapeShiftTrans)) model->SetActive(robot);
}

void PropControl::Shake() {
  if (!isPlayer || !carMove) return;
  carMove->cameraCue.shakeTime = 0.5f;
  carMove->cameraCue.shakeStrength = 1.0f;
  // The count changes even when time and strength are the same as before, which tells a new shake
  // from the last one.
  ++carMove->cameraCue.shakeCount;
}

void PropControl::PlayShapeShiftParticles() {
  Particle(CarParticleType::ShapeSpeedUp, true);
  Particle(CarParticleType::AttackExplode, true, 2.0f);
  PlaySound(SoundName::ShapeShift);
  // EndShapeShift takes this back, and also stops ShapeSpeedUp, which has no automatic stop.
  if (isPlayer) cameraCue.changeBig = true;
  Shake();
}

// Begins the way back with a closing attack; the robot stays until changeToCarWait runs out and
// EndShapeShift swaps the models.
void PropControl::ChangeToCar() {
  // Left set, the elapsed time would bring the next step here again and restart the wait each
  // time, so the form would not end.
  shapeShiftCounting = false;
  shapeParticleWait.Stop();
  const int type = carMove ? IDTool::GetModelType(carMove->carId) : 0;
  if (type == 1 || type == 4 || type == 5)
    Particle(CarParticleType::Attack, true, 3.0f);
  else if (type == 3)
    Particle(CarParticleType::AttackDunvo, true, 3.0f);
  if (carMove && carMove->mechaAnimManager) carMove->mechaAnimManager->Attack();
  // The wait depends on the model type: type 3 gets 1.8 s, while type 5 shows the same particles
  // as 1 and 4 but gets 1.0 s, as do types without closing particles.
  changeToCarWait.Start(type == 1 || type == 3 || type == 4 ? 1.8f : 1.0f);
}

void PropControl::EndShapeShift() {
  Particle(CarParticleType::ShapeSpeedUp, false);
  Particle(CarParticleType::AttackExplode, true, 2.0f);
  PlaySound(SoundName::ShapeShift);
  if (isPlayer) cameraCue.changeBig = false;
  Shake();
  // Cleared before the maximum speed is set again, mirroring the start, where the flag is set
  // first.
  isShapeShift = false;
  ShowRobot(false);
  if (carMove->animManager) carMove->animManager->Setting();
  carMove->SetMaxSpeed();
}

// ---- Invincibility ------------------------------------------------------------------------

void PropControl::StartInvincible() {
  // A car whose node is inactive gets no protection.
  if (!GetNode().ActiveInHierarchy()) return;
  invincibleTime = kInvincibleTime;
  isInvincible = true;
  // A repeated call during the countdown stops it and begins again with the lead. Protection thus
  // lasts about kInvincibleLead plus kInvincibleTime from the latest call.
  invincibleCounting = false;
  invincibleLead.Start(kInvincibleLead);
}
