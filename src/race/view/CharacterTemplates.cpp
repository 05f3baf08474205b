/*
 * Registers a kart and a robot template for each character type, under the names in the model
 * table. Each factory first has KartModel build the shape and then adds the components that
 * animate it, an order that matters because wheels and driver are looked up among the finished
 * parts.
 */
#include "race/view/CharacterTemplates.h"

#include <string>

#include "data/tables/ModelData.h"
#include "platform/Animator.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "race/car/AnimatorManager.h"
#include "race/car/MechaAnimatorManager.h"
#include "race/car/PlayerWheelsRotation.h"
#include "race/view/DriverPose.h"
#include "race/view/KartBlink.h"
#include "race/view/KartModel.h"

using namespace orvik;

namespace {
constexpr const char* kCharactersPool = "CharactersPool";
constexpr int kCharacterTypes = 5;
}  // namespace

void RegisterCharacterTemplates(World& world) {
  Pool& pool = world.GetPools().Get(kCharactersPool);
  ModelData& models = ModelData::Instance();
  for (int type = 1; type <= kCharacterTypes; ++type) {
    // The row is the type's first level: 101 for type 1, 501 for type 5. Names in later rows are
    // not read here.
    const int firstLevel = type * 100 + 1;
    const std::string kart = models.GetPrefabName(firstLevel);
    const std::string mecha = models.GetMechaPrefabName(firstLevel);
    // An empty name or one already in the pool is passed over, so calling again keeps the existing
    // templates.
    if (!kart.empty() && !pool.HasTemplate(kart))
      pool.RegisterTemplate(kart, [type, kart](World& w) -> Node& {
        Node& node = KartModel::BuildKart(w, type, kart);
        node.AddComponent<Animator>().SetController(AnimatorManager::DriverController());
        node.AddComponent<AnimatorManager>();
        // Wheels and driver are found by the node names KartModel gives them. A name changed on
        // one side only would leave that part without its component, with no error.
        for (const char* wheel : KartModel::kWheelNames)
          if (Node* found = node.Find(wheel)) found->AddComponent<PlayerWheelsRotation>();
        if (Node* driver = node.Find("Driver")) driver->AddComponent<DriverPose>();
        node.AddComponent<KartBlink>();
        return node;
      });
    if (!mecha.empty() && !pool.HasTemplate(mecha))
      pool.RegisterTemplate(mecha, [type, mecha](World& w) -> Node& {
        Node& node = KartModel::BuildMecha(w, type, mecha);
        node.AddComponent<Animator>().SetController(MechaAnimatorManager::MechaController());
        node.AddComponent<MechaAnimatorManager>();
        return node;
      });
  }
}
