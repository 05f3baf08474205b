// The shipped track items, checked as a race lays them: every level's and the endless race's
// group lists name groups that exist, every item is a pooled object the race can make, lies on
// the road and has the prop-table row its coins come from, and the road gets busier as the
// levels go on.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/ConvertTool.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/ItemData.h"
#include "data/tables/ItemGroupData.h"
#include "data/tables/PropConfigData.h"
#include "data/tables/WuJingConfigData.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/pickups/CoinProp.h"
#include "props/placement/CreatePropManager.h"
#include "props/placement/ItemTemplates.h"
#include "race/traffic/NormalCarItem.h"

using namespace orvik;

namespace {

// Walks the group lists of the forty levels and the endless race down to single items and spawns
// these from the real pool. The fixture makes its own World current and registers the item
// templates in it, which is what lets the pool answer HasTemplate and Spawn. The first test checks
// groups and items one by one; the second checks the item catalogue and compares the roads of
// early and late levels through TrafficDensity. Tables are reset around a test, and the world is
// emptied before it stops being current.
class ItemContentTest : public test::DataFixture {
 protected:
  ItemContentTest() {
    Reset();
    World::SetCurrent(&world);
    ItemTemplates::Register(world);
  }
  // The order matters: objects are destroyed and flushed while their world is still current, and
  // the current pointer is cleared before the world member itself dies, which happens after this
  // body. Otherwise World would keep pointing at a destroyed object.
  ~ItemContentTest() override {
    world.DestroyAll();
    world.FlushDestroyed();
    World::SetCurrent(nullptr);
    Reset();
  }
  static void Reset() {
    GameLevelData::ResetInstance();
    ItemData::ResetInstance();
    ItemGroupData::ResetInstance();
    PropConfigData::ResetInstance();
    WuJingConfigData::ResetInstance();
  }

  // Traffic cars per 100 units of road over a list's groups.
  float TrafficDensity(const std::vector<std::string>& list) {
    // Cars and lengths are summed over the whole list before dividing, so long groups weigh more
    // than short ones and a group listed twice counts twice. Six cars on 300 units give 100 * 6 /
    // 300 = 2; a list without length gives 0 instead of a division by zero.
    float items = 0.0f, length = 0.0f;
    for (const std::string& id : list) {
      for (const ItemContentStru& item : ItemGroupData::Instance().GetContentList(std::stoi(id)))
        items += item.prefabName.starts_with("Normal") ? 1.0f : 0.0f;
      length += ItemGroupData::Instance().GetGroupLen(std::stoi(id));
    }
    return length > 0.0f ? 100.0f * items / length : 0.0f;
  }

  World world;
};

TEST_F(ItemContentTest, EveryListedGroupLaysOnlyItemsTheRaceCanMakeOnTheRoad) {
  ItemGroupData& groups = ItemGroupData::Instance();
  PropConfigData& props = PropConfigData::Instance();
  Pool& pool = world.GetPools().Get(ItemBase::kPoolName);
  std::map<std::string, std::vector<std::string>> lists;
  for (int level = 1; level <= 40; ++level)
    lists["level " + std::to_string(level)] = GameLevelData::Instance().GetGroupIDList(level);
  lists["endless"] = WuJingConfigData::Instance().GetIDList();
  // This group is named by a fresh CreatePropManager's insertId, not by a level's list, so it is
  // exempt from the two-group minimum below.
  lists["laid on demand"] = {std::to_string(CreatePropManager().insertId)};

  std::set<std::string> checked;
  for (const auto& [owner, list] : lists) {
    SCOPED_TRACE(owner);
    if (owner != "laid on demand") {
      EXPECT_GE(list.size(), 2u) << "an opening group and one to repeat";
    }
    for (const std::string& id : list) {
      const std::optional<int> number = ConvertTool::Parse<int>(id);
      ASSERT_TRUE(number) << id;
      // Groups shared between lists are examined once. A failure is traced to the first owner in
      // the map's alphabetical order, "endless" before the levels, though other lists may use the
      // same group.
      if (!checked.insert(id).second) continue;
      const std::vector<ItemContentStru> items = groups.GetContentList(*number);
      ASSERT_FALSE(items.empty()) << "group " << id;
      EXPECT_GT(groups.GetGroupLen(*number), 0.0f) << "group " << id;
      // Starting from 0 also rejects items with a negative z. Items side by side are fine: 10, 10,
      // 25 passes, while 10, 8 fails.
      float previous = 0.0f;
      for (const ItemContentStru& item : items) {
        const std::string where = "group " + id + " " + item.prefabName;
        // Fatal, so that Spawn is not asked for a name without a template.
        ASSERT_TRUE(pool.HasTemplate(item.prefabName)) << where;
        // The limit holds on both sides of the centre line, so x runs from -17 to 17.
        EXPECT_LE(std::abs(item.pos.x), 17.0f) << where << " off the road";
        EXPECT_GE(item.pos.z, previous) << where << " out of order";
        previous = item.pos.z;
        Node* made = pool.Spawn(item.prefabName);
        ASSERT_NE(made, nullptr);
        const ItemBase* base = made->GetComponent<ItemBase>();
        ASSERT_NE(base, nullptr) << where;
        // What an item is gets decided by the components of the spawned object, not by its name.
        // Coins and traffic cars need a positive coin value under their own id; other items may
        // have none.
        if (made->GetComponent<CoinProp>() || made->GetComponent<NormalCarItem>()) {
          EXPECT_GT(props.GetAddCoin(base->id), 0) << where << " is worth nothing";
        }
        // Gives the object back before the next item is spawned, so the test doesn't pile up live
        // objects over all the groups.
        pool.Despawn(*made);
      }
    }
  }
}

TEST_F(ItemContentTest, TheCatalogueNamesThePooledObjectsAndTheLevelsGetBusier) {
  ItemData& catalogue = ItemData::Instance();
  Pool& pool = world.GetPools().Get(ItemBase::kPoolName);
  for (const std::string& id : catalogue.GetIds())
    EXPECT_TRUE(pool.HasTemplate(catalogue.GetPrefableName(std::stoi(id)))) << "ItemData row " << id;

  // Plain vectors keep repeats, so a group used by several levels weighs in the density once per
  // use.
  std::vector<std::string> early, late;
  for (int level = 1; level <= 8; ++level)
    for (const std::string& id : GameLevelData::Instance().GetGroupIDList(level)) early.push_back(id);
  for (int level = 33; level <= 40; ++level)
    for (const std::string& id : GameLevelData::Instance().GetGroupIDList(level)) late.push_back(id);
  // The last eight levels must have more than twice the density of the first eight: with 1.5 cars
  // per 100 units early on, the late ones need more than 3.
  EXPECT_GT(TrafficDensity(late), 2.0f * TrafficDensity(early)) << "more traffic to dodge";
  // Ends at 39 because level + 1 is read as well. Just neighbours are compared, so a list may
  // return further on.
  for (int level = 1; level < 40; ++level)
    EXPECT_NE(GameLevelData::Instance().GetGroupIDList(level), GameLevelData::Instance().GetGroupIDList(level + 1))
        << "levels " << level << " and " << level + 1 << " lay the same road";
}

}  // namespace
