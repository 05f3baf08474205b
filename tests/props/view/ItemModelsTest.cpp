#include "props/view/ItemModels.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/SceneRenderer.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/headless/CountingRenderer.h"
#include "props/PropPalette.h"
#include "props/placement/ItemTemplates.h"

using namespace orvik;

namespace {

// The items' looks under each accessibility setting: every road prop and pick-up gets a model,
// each look its own mesh, so a race built after the settings changed shows the new look.
TEST(ItemModels, EveryLookOfEveryItemIsAModelOfItsOwn) {
  CountingRenderer renderer;
  SetCurrentRenderer(&renderer);
  World world;
  std::size_t meshes = 0;
  for (const AccessibilitySettings look : {AccessibilitySettings{}, AccessibilitySettings{.safePalette = true},
                                           AccessibilitySettings{.safePalette = true, .shapes = true}}) {
    AccessibilitySettings::SetCurrent(look);
    std::vector<std::string> names{"CoinBig", "CoinSmall", "ColorEgg", "PropBox", "SpeedPad", "GiftBag"};
    for (int prop = PropPalette::kFirstRoadProp; prop < PropPalette::kFirstRoadProp + PropPalette::kRoadProps; ++prop)
      names.push_back(ItemTemplates::FixedPropName(prop));
    for (const std::string& name : names) {
      Node& item = world.CreateNode(name);
      ItemModels::Dress(item, name);
      const Node* model = item.Find("Model");
      ASSERT_NE(model, nullptr) << name;
      EXPECT_NE(model->GetComponent<MeshRenderer>(), nullptr) << name;
    }
    EXPECT_EQ(renderer.LiveMeshes(), meshes + names.size()) << "a new look is a new mesh";
    meshes = renderer.LiveMeshes();
  }
  AccessibilitySettings::SetCurrent({});
  SetCurrentRenderer(nullptr);
}

}  // namespace
