/*
 * Holds what the behaviours of the attacking props share: their tie to pool and user, the sorting
 * of touched nodes, the checks on the race's state, and the outward effects of a hit. A behaviour
 * is given its user by Init, then asks EndedWithRace and RacePaused in its fixed step before
 * moving, and finishes through Recycle. The effect player and the blast list are shared by all
 * behaviours.
 */
#include "props/projectiles/BehaviourBase.h"

#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/session/RaceStepOrder.h"
#include "race/track/RoadPath.h"
#include "race/track/RoadPathManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {
BehaviourBase::EffectPlayer effectPlayer = nullptr;
std::vector<Collider*> blastHits;
}  // namespace

void BehaviourBase::SetEffectPlayer(EffectPlayer player) { effectPlayer = player; }

int BehaviourBase::FixedPhase() const { return RaceStepOrder::Props; }

// Has to run before the behaviour's first fixed step: without a user, EndedWithRace recycles it at
// once. Clearing propControl drops the car touched in the node's last use.
void BehaviourBase::Init(PropControl* self) {
  itemPool = &GetWorld().GetPools().Get(kPoolName);
  selfPropControl = self;
  propControl = nullptr;
}

void BehaviourBase::Recycle() {
  Node& node = GetNode();
  // The pool is asked first, so a second Recycle on a node already returned does not despawn it
  // twice.
  if (itemPool && itemPool->IsSpawned(node))
    itemPool->Despawn(node);
  else
    node.SetActive(false);
}

BehaviourBase::Touched BehaviourBase::Classify(const Node& other) {
  Touched touched;
  // At most one of the two pointers is set. A PropControl wins over the car type, and a tagged car
  // with neither a PropControl nor the NormalCar type leaves both null.
  if (other.tag != CarMove::kCarTag) return touched;
  if (PropControl* racer = other.GetComponent<PropControl>()) {
    touched.racer = racer;
    return touched;
  }
  CarMove* car = other.GetComponent<CarMove>();
  if (car && car->carType == CarMove::CarType::NormalCar) touched.traffic = car;
  return touched;
}

bool BehaviourBase::RacePaused() {
  const GameData* data = GameData::Instance();
  return data && data->IsPause();
}

bool BehaviourBase::RaceOver() {
  const CarManager* manager = CarManager::Instance();
  if (!manager) return true;
  return manager->isFinish || manager->verdict == CarManager::Verdict::Win ||
         manager->verdict == CarManager::Verdict::Lose;
}

// On true the node has already been recycled, so the caller must stop its step there.
bool BehaviourBase::EndedWithRace() {
  if (!RaceOver() && UserCar()) return false;
  Recycle();
  return true;
}

float BehaviourBase::StepTime() const { return GetWorld().time.fixedDeltaTime; }

CarMove* BehaviourBase::UserCar() const { return selfPropControl ? selfPropControl->carMove : nullptr; }

bool BehaviourBase::UserIsPlayer() const { return selfPropControl && selfPropControl->isPlayer; }

const RoadPath* BehaviourBase::Path() const {
  const RoadPathManager* manager = RoadPathManager::Instance();
  return manager && manager->Path().IsValid() ? &manager->Path() : nullptr;
}

// The car is blown up whoever the user is; the sound and the event that follows are for the
// player's props alone.
void BehaviourBase::WreckTraffic(CarMove& traffic, bool crashSound) const {
  traffic.ExplodeCar();
  if (!UserIsPlayer()) return;
  if (crashSound) AudioManger::Instance().PlaySound(SoundName::CarCrashFly);
  traffic.SmashedByPlayerEvent.Invoke(UserCar());
}

void BehaviourBase::ShowHitTip(PropType type) const {
  if (PropControl* player = PropControl::PlayerProps()) player->ShowHitEvent.Invoke(type);
}

void BehaviourBase::PlayEffect(std::string_view effectName, const glm::vec3& at) const {
  if (effectPlayer) effectPlayer(GetWorld(), effectName, at);
}

void BehaviourBase::ReserveBlastRoom(std::size_t volumes) { blastHits.reserve(volumes); }

// The returned list is the shared one, so the next call from any behaviour overwrites it. Use it
// up before another blast is measured, and do not keep the reference.
const std::vector<Collider*>& BehaviourBase::CarsWithin(const glm::vec3& center, float radius) const {
  Physics::OverlapSphere(GetWorld(), center, radius, blastHits, PhysicsLayers::Mask(PhysicsLayers::ItemCar));
  return blastHits;
}
