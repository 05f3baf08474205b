/*
 * Checks the random rows of cars a layout places under its own node. Setting isExecute asks for a
 * new layout, which Update makes in place of the last one; CreateRandItem does the work directly.
 * Cars can be made only once the prefab collection sits on the item pool's holder.
 */
#include "race/traffic/GroupCar.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/pickups/ItemBase.h"
#include "props/placement/ItemTemplates.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

class GroupCarTest : public ::testing::Test {
 protected:
  GroupCarTest() {
    World::SetCurrent(&world);
    Device::SeedAll(3);
    ItemTemplates::Register(world);
    layout = &world.CreateNode("Group").AddComponent<GroupCar>();
  }
  ~GroupCarTest() override {
    world.DestroyAll();
    world.FlushDestroyed();
    World::SetCurrent(nullptr);
  }
  // Kept out of the constructor so that a test can first see what happens without the collection.
  void AddCollection() {
    world.GetPools().Get(ItemBase::kPoolName).Holder().AddComponent<ItemPrefabsCollection>();
  }

  World world;
  GroupCar* layout = nullptr;
};

TEST_F(GroupCarTest, ALayoutNeverHoldsMoreThanItsCarsNorMoreThanThreeInARow) {
  AddCollection();
  for (const int cars : {2, 20}) {
    layout->carCount = cars;
    int fullest = 0;
    // Layouts are random, so many are drawn: each must keep the limits, and the fullest must reach
    // them.
    for (int attempt = 0; attempt < 200; ++attempt) {
      layout->isExecute = true;
      layout->Update();
      EXPECT_FALSE(layout->isExecute);
      ASSERT_LE(static_cast<int>(layout->itemList.size()), cars);
      EXPECT_EQ(layout->GetNode().ChildCount(), static_cast<int>(layout->itemList.size()))
          << "a new layout replaces the last one";
      std::map<float, int> perRow;
      for (NodeHandle handle : layout->itemList) {
        const Node& car = *world.Get(handle);
        EXPECT_TRUE(car.tag == "ItemCar") << car.Name();
        EXPECT_LE(std::abs(car.localPosition.x), 14.0f);
        // Cars of a row share exactly the same z, which is why a float can serve as the key.
        EXPECT_LE(++perRow[car.localPosition.z], GroupCar::kMostPerRow);
      }
      fullest = std::max(fullest, static_cast<int>(layout->itemList.size()));
    }
    // With 20 cars allowed the layout itself is full at 9; with 2 allowed, the count is the limit.
    EXPECT_EQ(fullest, std::min(cars, 9)) << "the limit is reached, not only respected";
  }
  EXPECT_FALSE(world.GetPools().Get(ItemBase::kPoolName).SpawnedCount()) << "copies, not pooled cars";
}

TEST_F(GroupCarTest, WithoutTheCollectionOrWithAnUnknownNameNoCarIsMade) {
  test::LogCapture log;
  layout->carCount = 20;
  layout->CreateRandItem();
  EXPECT_TRUE(layout->itemList.empty());
  EXPECT_TRUE(log.Contains("no PrefabsCollection here, please new one "));

  AddCollection();
  layout->carPrefabName = {"NoSuchCar"};
  layout->CreateRandItem();
  EXPECT_TRUE(layout->itemList.empty());
}

}  // namespace
