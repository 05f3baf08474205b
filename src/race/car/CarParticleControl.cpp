/*
 * Shows and hides a car's pooled effects in three groups. Tyre traces and sparks are spawned
 * shortly after Start, kept inactive, then switched and turned through their handle lists. State
 * effects have one slot per kind in particleTable, filled by PlayParticle and emptied by
 * StopParticle, either directly or from a timed routine. One-off bursts are listed in
 * sceneEffects, which PlaySceneEffect prunes and caps before it spawns another. Effects are kept
 * as handles and looked up again before use, since a node can go away between calls.
 */
#include "race/car/CarParticleControl.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "data/IDTool.h"
#include "platform/Log.h"
#include "platform/LookRotation.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/RestartRoutine.h"
#include "platform/World.h"
#include "race/car/CarMove.h"
#include "race/car/PlayerWheelsRotation.h"
#include "race/rules/CarManager.h"

using namespace orvik;

namespace {

// Indexed by the value of CarParticleType, so the order must follow the enum. A name per kind lets
// one kind's auto-stop restart without touching another's.
constexpr std::array<const char*, CarParticleControl::kTypeCount> kStopRoutines{
    "IEStopSpeedUp",  "IEStopShield",       "IEStopMagnet",     "IEStopLighting",
    "IEStopVertigo",  "IEStopMushroom",     "IEStopShapeSpeedUp", "IEStopRandomProp",
    "IEStopAttack",   "IEStopAttackDunvo",  "IEStopAttackExplode"};

constexpr glm::vec3 kDefaultBackOffset{0.0f, 0.0f, -1.8f};

// Read again for each effect, so a change to the manager's offset reaches the next one played.
glm::vec3 CarBackOffset() {
  const CarManager* manager = CarManager::Instance();
  return manager ? manager->carBackOffset : kDefaultBackOffset;
}

// Holds a handle across the wait, not a node pointer, because the node may be gone by then; Get
// then gives null and nothing is despawned. The world and pool are plain pointers and must outlive
// the routine.
Routine DespawnAfter(World* world, Pool* pool, NodeHandle effect, float seconds) {
  co_await WaitForSeconds{seconds};
  if (Node* node = world->Get(effect)) pool->Despawn(*node);
}

}  // namespace

// Kinds that return share one resource between characters; those that break get modelType
// appended, so Attack with type 3 gives FX_attack_3.
void CarParticleControl::EffectName(CarParticleType particleType, int modelType, std::string& name) {
  name.clear();
  switch (particleType) {
    case CarParticleType::SpeedUp: name = "FX_wudijiasu01_hg"; return;
    case CarParticleType::Shield: name = "FX_hudun02"; return;
    case CarParticleType::Magnet: name = "FX_citie01_hg"; return;
    case CarParticleType::Lighting: name = "FX_shandian01_hg"; return;
    case CarParticleType::Vertigo: name = "FX_xuanyun01_hg"; return;
    case CarParticleType::Mushroom: name = "FX_bianda01_hg"; return;
    case CarParticleType::ShapeSpeedUp: name = "FX_shapespeedup_"; break;
    case CarParticleType::RandomProp: name = "FX_chidaoju01_hg"; return;
    case CarParticleType::Attack: name = "FX_attack_"; break;
    case CarParticleType::AttackDunvo: name = "FX_attackdunvo_"; break;
    case CarParticleType::AttackExplode: name = "FX_baozha01_hg"; return;
  }
  // A value outside the enum arrives here with an empty name and keeps it, so a caller can tell
  // that there is no effect.
  if (!name.empty()) name += std::to_string(modelType);
}

void CarParticleControl::Start() {
  // Room for the longest effect name.
  effectName.reserve(32);
  carParticlePool = &GetWorld().GetPools().Get(kPoolName);
  carMove = GetComponent<CarMove>();
  effectOfsetVec = {glm::vec3(0.0f, -0.56f, -0.28f), glm::vec3(0.0f, -0.45f, -0.2f),
                    glm::vec3(0.0f, -0.8f, -0.4f), glm::vec3(0.0f, -0.7f, -0.35f),
                    glm::vec3(0.0f)};
  RestartRoutine(*this, "IELoadWheelEffects", IELoadWheelEffects());
}

// LoadWheelEffects looks for the model once and does not retry, so carTransform must be set before
// this wait ends.
Routine CarParticleControl::IELoadWheelEffects() {
  co_await WaitForSeconds{0.1f};
  LoadWheelEffects();
}

int CarParticleControl::ModelType() const { return IDTool::GetModelType(carId); }

// On an early return both wheel lists stay empty, and the show, hide and aim calls then do
// nothing.
void CarParticleControl::LoadWheelEffects() {
  if (!carMove) return;
  carId = carMove->carId;
  Node* model = GetWorld().Get(carMove->carTransform);
  if (!model) return;
  std::vector<PlayerWheelsRotation*> wheels;
  model->GetComponentsInChildren(wheels);
  if (wheels.size() != 4) return;
  const int type = ModelType();
  // Types count from 1: type 5 reads effectOfsetVec[4], while 0 and 6 are turned away before they
  // can index the array.
  if (type < 1 || type > static_cast<int>(effectOfsetVec.size())) {
    Log::Warning("CarParticleControl: no wheel-effect offset for model ", carId);
    return;
  }
  // The effects become children of the model and are placed by localPosition, so wheel positions
  // are brought into its space first. The offset is therefore added along the model's axes, not
  // the world's.
  const glm::mat4 toModel = glm::inverse(model->WorldMatrix());
  std::vector<glm::vec3> positions;
  for (const PlayerWheelsRotation* wheel : wheels)
    positions.push_back(glm::vec3(toModel * glm::vec4(wheel->GetNode().WorldPosition(), 1.0f)) +
                        effectOfsetVec[type - 1]);
  SpawnWheelEffects(kTraceEffect, positions, traceList);
  SpawnWheelEffects(kSparkEffect, positions, sparkList);
}

// Appends to the list it is given. A failed spawn ends the loop but keeps the effects already
// made, so a list can hold fewer entries than there are wheels.
void CarParticleControl::SpawnWheelEffects(std::string_view effectName,
                                           const std::vector<glm::vec3>& positions,
                                           std::vector<NodeHandle>& into) {
  Node* model = GetWorld().Get(carMove->carTransform);
  for (const glm::vec3& position : positions) {
    Node* effect = carParticlePool->Spawn(effectName, model);
    if (!effect) return;
    effect->localPosition = position;
    effect->SetActive(false);
    into.push_back(effect->Handle());
  }
}

// Clears the state effects but leaves wheel effects and bursts alone. The pool is fetched first
// because StopParticle cannot give a node back without it.
void CarParticleControl::Init() {
  carParticlePool = &GetWorld().GetPools().Get(kPoolName);
  for (int type = 0; type < kTypeCount; ++type) StopParticle(static_cast<CarParticleType>(type));
}

void CarParticleControl::SetListActive(const std::vector<NodeHandle>& list, bool active) {
  for (NodeHandle handle : list)
    if (Node* node = GetWorld().Get(handle)) node->SetActive(active);
}

// A direction shorter than about 1e-6 gives no heading, so the effects keep their rotation.
// Inactive ones are skipped, so aim after showing them, not before.
void CarParticleControl::AimList(const std::vector<NodeHandle>& list, const glm::vec3& direction) {
  if (glm::dot(direction, direction) <= 1e-12f) return;
  const glm::quat facing = LookRotation(direction);
  for (NodeHandle handle : list)
    if (Node* node = GetWorld().Get(handle); node && node->ActiveSelf())
      node->SetWorldRotation(facing);
}

void CarParticleControl::ShowTrace() { SetListActive(traceList, true); }
void CarParticleControl::HideTrace() { SetListActive(traceList, false); }
void CarParticleControl::ShowSpark() { SetListActive(sparkList, true); }
void CarParticleControl::HideSpark() { SetListActive(sparkList, false); }
void CarParticleControl::AimTraces(const glm::vec3& direction) { AimList(traceList, direction); }
void CarParticleControl::AimSparks(const glm::vec3& direction) { AimList(sparkList, direction); }

// Does not check the index; PlayParticle tests the range earlier in the same condition, and that
// order must stay.
bool CarParticleControl::IsPlaying(CarParticleType particleType) const {
  return GetWorld().IsAlive(particleTable[static_cast<int>(particleType)]);
}

// A kind already playing is left as it is, and its timer is not extended: a 2 second Shield asked
// for again after 1.5 seconds still ends at 2.
void CarParticleControl::PlayParticle(CarParticleType particleType, bool autoStop,
                                      float waitTime) {
  const int index = static_cast<int>(particleType);
  if (index < 0 || index >= kTypeCount || IsPlaying(particleType)) return;
  if (!carParticlePool) carParticlePool = &GetWorld().GetPools().Get(kPoolName);
  if (carMove == nullptr) carMove = GetComponent<CarMove>();
  if (carMove) carId = carMove->carId;
  const int type = ModelType();
  Node& car = GetNode();
  EffectName(particleType, type, effectName);
  Node* effect = carParticlePool->Spawn(effectName, &car);
  if (!effect) return;
  glm::vec3 position = CarBackOffset();
  // With the default back offset this gives (0, 4.5, -1.8) for types 2 and 5.
  if (particleType == CarParticleType::ShapeSpeedUp && (type == 2 || type == 5))
    position += glm::vec3(0.0f, 4.5f, 0.0f);
  effect->localScale = glm::vec3(car.localScale.x);
  effect->localPosition = position;
  effect->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  effect->SetActive(true);
  particleTran = effect->Handle();
  particleTable[index] = effect->Handle();
  // Restarting under the kind's name replaces a timer left from an earlier showing, which would
  // otherwise cut this one short.
  if (autoStop) RestartRoutine(*this, kStopRoutines[index], IEAutoStop(particleType, waitTime));
}

Routine CarParticleControl::IEAutoStop(CarParticleType particleType, float waitTime) {
  co_await WaitForSeconds{waitTime};
  StopParticle(particleType);
}

// The slot is emptied before the node is tested, so IsPlaying turns false even if the node is
// already gone. Stopping a kind that is not shown changes nothing.
void CarParticleControl::StopParticle(CarParticleType particleType) {
  const int index = static_cast<int>(particleType);
  if (index < 0 || index >= kTypeCount) return;
  Node* effect = GetWorld().Get(particleTable[index]);
  particleTable[index] = {};
  if (!effect || !carParticlePool) return;
  particleTran = effect->Handle();
  carParticlePool->Despawn(*effect);
}

void CarParticleControl::SetSceneEffectRoom(std::string_view name, std::size_t room) {
  // With a room of 0, PlaySceneEffect would look for an oldest effect where none exists and
  // dereference the end of the list.
  room = std::max<std::size_t>(room, 1);
  const auto found = std::find_if(sceneEffectRooms.begin(), sceneEffectRooms.end(),
                                  [&](const auto& set) { return set.first == name; });
  if (found != sceneEffectRooms.end())
    found->second = room;
  else
    sceneEffectRooms.emplace_back(std::string(name), room);
  std::size_t total = 0;
  for (const auto& set : sceneEffectRooms) total += set.second;
  // Rooms of 3 and 5 reserve 3 + 5 + 4 = 12 handles; the extra 4 cover one name that was never
  // set.
  sceneEffects.reserve(total + kDefaultSceneEffectRoom);
}

std::size_t CarParticleControl::SceneEffectRoom(std::string_view name) const {
  for (const auto& set : sceneEffectRooms)
    if (set.first == name) return set.second;
  return kDefaultSceneEffectRoom;
}

// The names depend on carId at the time of the call, so it must already be set.
void CarParticleControl::StateEffectNames(std::vector<std::string>& names) const {
  const int type = ModelType();
  std::string name;
  for (int kind = 0; kind < kTypeCount; ++kind) {
    EffectName(static_cast<CarParticleType>(kind), type, name);
    if (!name.empty()) names.push_back(name);
  }
}

void CarParticleControl::AddRoutineNeeds(RoutineNeeds& needs) {
  std::size_t sceneRoom = 0;
  for (const auto& set : sceneEffectRooms) sceneRoom += set.second;
  needs.Add(DespawnAfter(&GetWorld(), carParticlePool, {}, 0.0f), sceneRoom);
  // Eleven kinds and one restarting make 12; the arguments here are placeholders.
  needs.Add(IEAutoStop(CarParticleType::SpeedUp, 0.0f), kTypeCount + 1);
}

void CarParticleControl::PlaySceneEffect(std::string_view effectName,
                                         const glm::vec3& worldPosition) {
  if (!carParticlePool) carParticlePool = &GetWorld().GetPools().Get(kPoolName);
  // The ones already back in the pool leave the list; the oldest of the name makes room.
  World& world = GetWorld();
  // Must run before the count below, which dereferences each lookup without a null test.
  std::erase_if(sceneEffects, [&](NodeHandle shown) {
    const Node* node = world.Get(shown);
    return !node || !carParticlePool->IsSpawned(*node);
  });
  std::size_t sameName = 0;
  for (NodeHandle shown : sceneEffects) sameName += world.Get(shown)->Name() == effectName;
  // With the default room of 4, a fifth burst while four still show replaces the first. Handles
  // are appended at the back, so the first match is the oldest.
  if (sameName >= SceneEffectRoom(effectName)) {
    const auto oldest = std::find_if(sceneEffects.begin(), sceneEffects.end(),
                                     [&](NodeHandle shown) { return world.Get(shown)->Name() == effectName; });
    carParticlePool->Despawn(*world.Get(*oldest));
    sceneEffects.erase(oldest);
  }
  Node* effect = carParticlePool->Spawn(effectName, &GetNode());
  if (!effect) return;
  // Set in world space after attaching, so the burst starts at the contact point and then moves
  // with the car.
  effect->SetWorldPosition(worldPosition);
  sceneEffects.push_back(effect->Handle());
  GetWorld().GetRoutines().Start(effect->Handle(), "IEDespawnSceneEffect",
                                 DespawnAfter(&GetWorld(), carParticlePool, effect->Handle(),
                                              kSceneEffectTime));
}
