#include "race/session/RaceReservations.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/ExchangeActivityData.h"
#include "data/tables/PropConfigData.h"
#include "outcome/revive/ReviveOffer.h"
#include "platform/InterpolatedNode.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "props/drops/DropCoinItem.h"
#include "props/drops/DropItemManage.h"
#include "props/drops/ShowLabel.h"
#include "props/effects/PlayerSkills.h"
#include "props/effects/PropControl.h"
#include "props/pickups/CoinProp.h"
#include "props/placement/CreatePropManager.h"
#include "props/placement/ItemTemplates.h"
#include "props/projectiles/BehaviourBase.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/rules/CarManager.h"
#include "race/traffic/TrafficKinds.h"

using namespace orvik;

namespace {

// Contact bursts a car shows at once: a car scraping along another touches it again and again.
constexpr std::size_t kContactBursts = 4;
// The most notices that follow one another on the display (a lap and an elimination together).
constexpr int kNoticesAtOnce = 2;
// Tweens of the race's own display and camera that can play at once: the camera's four
// follow fields, the prop tips' pop, the coin counter's roll-up and the countdown's pictures.
constexpr std::size_t kDisplayFloats = 8;
constexpr std::size_t kDisplayVectors = 8;
constexpr std::size_t kDisplayColors = 4;
constexpr std::size_t kDisplaySequences = 4;
constexpr std::size_t kDisplaySequenceItems = 4;

template <typename T>
std::vector<T*> AllOf(World& world) {
  std::vector<T*> found;
  world.ForEachRoot([&](const Node& root) { root.GetComponentsInChildren(found, true); });
  return found;
}

// The fastest any car of the race goes: its top speed under a speed-up.
float Fastest(const CarManager& field) {
  float fastest = 0.0f;
  for (const CarMove* car : field.carMoveList)
    if (car) fastest = std::max(fastest, car->origMaxSpeed * CarMove::kSpeedUpFactor);
  return fastest;
}

}  // namespace

void ReserveForRace(World& world) {
  CarManager* field = CarManager::Instance();
  CreatePropManager* items = CreatePropManager::Instance();
  if (!field || !items) return;
  // Settings read when first needed, in the middle of the race: read now. The egg activity by
  // the first egg laid, the revive's price by the first time-out.
  ExchangeActivityData::Instance();
  ReviveOffer::Current();

  items->ReserveItems();
  const float fastest = Fastest(*field);

  // Each car's state effects (one of each kind at a time) and one-off effects: a coin's
  // sparkle for each coin the car can take while one lasts, and its contact bursts.
  const int coinsPerSparkle = items->MostLaidWithin({"CoinBig", "CoinSmall"}, fastest * CarParticleControl::kSceneEffectTime);
  Pool& effects = world.GetPools().Get(CarParticleControl::kPoolName);
  std::map<std::string, int, std::less<>> effectsAtOnce;
  RoutineNeeds routines;
  std::vector<std::string> names;
  for (CarMove* car : field->carMoveList) {
    if (!car || !car->carParticleCon) continue;
    CarParticleControl& shown = *car->carParticleCon;
    shown.SetSceneEffectRoom(CoinProp::kTakenEffect, static_cast<std::size_t>(std::max(coinsPerSparkle, 1)));
    shown.SetSceneEffectRoom("explosion", kContactBursts);
    names.clear();
    shown.StateEffectNames(names);
    for (const std::string& name : names) ++effectsAtOnce[name];
    effectsAtOnce[CoinProp::kTakenEffect] += static_cast<int>(shown.SceneEffectRoom(CoinProp::kTakenEffect));
    effectsAtOnce["explosion"] += static_cast<int>(shown.SceneEffectRoom("explosion"));
    shown.AddRoutineNeeds(routines);
  }
  for (const auto& [name, count] : effectsAtOnce)
    if (effects.HasTemplate(name)) effects.Reserve(name, count);

  // Each racing car's projectiles: while its longest flight lasts a car reaches this many
  // more prop pickups, each a launch.
  Pool& props = world.GetPools().Get(BehaviourBase::kPoolName);
  std::vector<std::string> sources = {"PropBox", "GiftBag"};
  for (int prop = ItemTemplates::kFirstTrackProp; prop <= ItemTemplates::kLastTrackProp; ++prop) sources.push_back(ItemTemplates::FixedPropName(prop));
  const int pickups = items->MostLaidWithin(sources, fastest * PropControl::kLongestFlight, true);
  const std::size_t racers = field->propConList.size();
  int projectiles = 0;
  for (const PropControl::ProjectileRoom& room : PropControl::ProjectilesAtOnce(pickups)) {
    const int count = room.count * static_cast<int>(racers);
    if (props.HasTemplate(room.templateName)) props.Reserve(room.templateName, count);
    projectiles += room.count;
  }

  // The coin pictures flying to the counter: one for each coin the player can take while one
  // flies, and the coins of the traffic it can smash meanwhile.
  const float flight = DropCoinItem::kScatterTime + DropCoinItem::kToBarTime;
  int smashCoins = 0;
  PropConfigData& table = PropConfigData::Instance();
  for (const TrafficKind& kind : TrafficKinds::All()) smashCoins = std::max(smashCoins, table.GetAddCoin(kind.itemId));
  std::vector<std::string> traffic;
  for (const TrafficKind& kind : TrafficKinds::All()) traffic.emplace_back(kind.name);
  const int trafficWithin = items->MostLaidWithin(traffic, fastest * flight);
  const int coinPictures = items->MostLaidWithin({"CoinBig", "CoinSmall"}, fastest * flight) + trafficWithin * smashCoins;
  const float noticeTime = 2.0f * ShowLabel::kMoveTime + ShowLabel::kStayTime;
  const int notices = kNoticesAtOnce + items->MostLaidWithin({"ColorEgg"}, fastest * noticeTime);
  if (DropItemManage* drops = DropItemManage::Instance()) drops->Reserve(coinPictures, notices);

  // Routines of the cars (the racers and every traffic car) and the tweens of what flies.
  for (CarMove* car : AllOf<CarMove>(world)) car->AddRoutineNeeds(routines);
  world.GetRoutines().Reserve(routines);
  TweenNeeds tweens;
  tweens.floats = kDisplayFloats;
  tweens.vectors = kDisplayVectors + 2 * static_cast<std::size_t>(coinPictures + notices);
  tweens.colors = kDisplayColors;
  tweens.sequences = kDisplaySequences + static_cast<std::size_t>(coinPictures + notices);
  tweens.sequenceItems = std::max<std::size_t>(kDisplaySequenceItems, 3);
  world.GetTweens().Reserve(tweens);

  // The lists that name what is live: colliders, drawn meshes, drawn-between-steps nodes; the
  // children of the cars, which the effects and weapons hang from; the cars the props aim at.
  for (PhysicsWorld* contacts : AllOf<PhysicsWorld>(world)) contacts->ReserveForAll();
  BehaviourBase::ReserveBlastRoom(AllOf<Collider>(world).size());
  MeshRenderer::Reserve(AllOf<MeshRenderer>(world).size());
  InterpolatedNode::Reserve(AllOf<InterpolatedNode>(world).size());
  std::size_t sceneRoom = static_cast<std::size_t>(std::max(coinsPerSparkle, 1)) + kContactBursts;
  for (CarMove* car : field->carMoveList)
    if (car) {
      Node& node = car->GetNode();
      node.ReserveChildren(static_cast<std::size_t>(node.ChildCount()) + CarParticleControl::kTypeCount + sceneRoom +
                           static_cast<std::size_t>(projectiles));
    }
  field->sortCarList.reserve(field->carMoveList.size());
  field->targetCarList.reserve(field->carMoveList.size());
  field->nearCarList.reserve(field->carMoveList.size());
  field->rankFinalList.reserve(field->carMoveList.size());
  if (PlayerSkills* skills = PlayerSkills::Instance()) skills->FindPlayer();
}
