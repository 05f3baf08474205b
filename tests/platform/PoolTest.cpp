#include <gtest/gtest.h>

#include "platform/Pool.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "support/TestSupport.h"

using namespace orvik;
using orvik::test::LogCapture;

namespace {
struct Coin : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

Routine Forever() {
  for (;;) co_await NextFrame{};
}

struct PoolFixture : ::testing::Test {
  World world;
  Pool& pool = world.GetPools().Get("ItemPool");
  void SetUp() override {
    world.RegisterScene("GameScene", [](World&) {});
    world.RegisterScene("UIScene", [](World&) {});
    world.LoadSceneNow("GameScene");
    pool.RegisterTemplate("Coin", [](World& w) -> Node& {
      Node& node = w.CreateNode("Coin");
      node.localScale = glm::vec3(0.5f);
      node.AddComponent<Coin>();
      return node;
    });
  }
};
}  // namespace

TEST_F(PoolFixture, ADespawnedNodeIsHandedOutAgainReactivated) {
  Node& track = world.CreateNode("Track");
  Node* coin = pool.Spawn("Coin", &track);
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->ActiveInHierarchy());
  EXPECT_EQ(coin->Parent(), &track);
  EXPECT_TRUE(pool.IsSpawned(*coin));
  const NodeHandle first = coin->Handle();
  coin->GetComponent<Coin>()->StartRoutine("IERotate", Forever());

  coin->localScale = glm::vec3(0.0f);  // shrunk away by its pick-up animation
  pool.Despawn(*coin);
  EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_EQ(coin->Parent(), &pool.Holder());
  EXPECT_EQ(pool.Holder().Name(), "ItemPool");
  EXPECT_FALSE(pool.IsSpawned(*coin));
  EXPECT_EQ(world.GetRoutines().Count(), 0u) << "a returned node carries no routine";
  EXPECT_EQ(pool.SpawnedCount(), 0);
  EXPECT_EQ(pool.DespawnedCount(), 1);

  Node* again = pool.Spawn("Coin");
  ASSERT_EQ(again, coin);
  EXPECT_EQ(again->Handle(), first);
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(again->Parent(), nullptr);
  EXPECT_EQ(again->localScale, glm::vec3(0.5f)) << "placed as the template built it";
  EXPECT_EQ(again->GetComponent<Coin>()->enables, 2);
  EXPECT_EQ(pool.SpawnedCount(), 1);
  EXPECT_EQ(pool.DespawnedCount(), 0);
  EXPECT_NE(pool.Spawn("Coin"), coin) << "nothing free: a second one is built";
}

TEST_F(PoolFixture, AnUnknownTemplateGivesNothingAndSaysWhich) {
  LogCapture log;
  EXPECT_EQ(pool.Spawn("FlyingBomb"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("FlyingBomb"));
  EXPECT_TRUE(log.Contains("ItemPool"));
}

TEST_F(PoolFixture, NodesDestroyedWithTheirSceneAreNotHandedOutAgain) {
  Node* kept = pool.Spawn("Coin");
  Node* returned = pool.Spawn("Coin");
  const NodeHandle keptHandle = kept->Handle(), returnedHandle = returned->Handle();
  pool.Despawn(*returned);
  world.LoadSceneNow("UIScene");
  EXPECT_EQ(pool.SpawnedCount(), 0);
  EXPECT_EQ(pool.DespawnedCount(), 0);

  Node* fresh = pool.Spawn("Coin");
  ASSERT_NE(fresh, nullptr) << "the template outlives the scene";
  EXPECT_NE(fresh->Handle(), keptHandle);
  EXPECT_NE(fresh->Handle(), returnedHandle);
  EXPECT_TRUE(world.IsAlive(fresh->Handle()));
  pool.Despawn(*fresh);
  EXPECT_TRUE(world.IsAlive(pool.Holder().Handle())) << "a new holder in the new scene";
  EXPECT_EQ(pool.Spawn("Coin"), fresh);
}

TEST_F(PoolFixture, ANodeCannotBeReturnedTwiceOrToTheWrongPool) {
  LogCapture log;
  Node* coin = pool.Spawn("Coin");
  pool.Despawn(*coin);
  pool.Despawn(*coin);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // Returned once, so it goes out once: two users never share a node.
  EXPECT_EQ(pool.Spawn("Coin"), coin);
  EXPECT_NE(pool.Spawn("Coin"), coin);

  world.GetPools().Get("DropItemPool").Despawn(*coin);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(pool.IsSpawned(*coin));
  EXPECT_TRUE(coin->ActiveSelf());
}

TEST_F(PoolFixture, ASceneNodeNamedLikeThePoolHoldsItsReturnedNodes) {
  Node& scenePool = world.CreateNode("CharactersPool");
  Pool& characters = world.GetPools().Get("CharactersPool");
  characters.RegisterTemplate("Kart", [](World& w) -> Node& { return w.CreateNode("Kart"); });
  Node* kart = characters.Spawn("Kart");
  characters.Despawn(*kart);
  EXPECT_EQ(kart->Parent(), &scenePool);
  EXPECT_EQ(&world.GetPools().Get("CharactersPool"), &characters);
  EXPECT_TRUE(world.GetPools().Has("CharactersPool"));
  EXPECT_FALSE(world.GetPools().Has("UIItemsPool"));
}
