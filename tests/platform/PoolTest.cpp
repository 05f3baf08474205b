/*
 * Checks how a pool hands nodes out, takes them back and builds new ones from a registered
 * template. The tests share a fixture holding a world with GameScene loaded and one pool with a
 * Coin template, then move nodes between spawned and returned and compare pointers, handles,
 * parents and counts. Later tests cover scene changes, wrong returns, the node that holds returned
 * ones, and building ahead with Reserve. The last test runs the same small race with and without a
 * reserved node and expects the same order of steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Pool.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "support/TestSupport.h"

using namespace orvik;
using orvik::test::LogCapture;

namespace {
// Counts its enables, so a test can tell a node that was switched off and on again from one that
// simply stayed active.
struct Coin : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// Has no end of its own, so a routine count of zero after Despawn means that the return ended it.
Routine Forever() {
  for (;;) co_await NextFrame{};
}

// The world must be declared before the pool, because the pool reference is initialised from it.
// GoogleTest builds a new fixture for each test, so counts start from zero.
struct PoolFixture : ::testing::Test {
  World world;
  Pool& pool = world.GetPools().Get("ItemPool");
  // The scene is loaded before any node is made, and UIScene is there for the test that switches
  // scenes. The template's scale of 0.5 is a mark to recognise: a reused node must come back with
  // it.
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
  // The handle is compared again after the second Spawn, to show that the node kept its identity
  // through the return.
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

  // No parent is passed this time, so the node must leave the holder and stand at the top level.
  Node* again = pool.Spawn("Coin");
  ASSERT_EQ(again, coin);
  EXPECT_EQ(again->Handle(), first);
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(again->Parent(), nullptr);
  EXPECT_EQ(again->localScale, glm::vec3(0.5f)) << "placed as the template built it";
  // Enabled once for the first use and once more when taken again. A count of 1 would mean that
  // reuse skipped OnEnable.
  EXPECT_EQ(again->GetComponent<Coin>()->enables, 2);
  EXPECT_EQ(pool.SpawnedCount(), 1);
  EXPECT_EQ(pool.DespawnedCount(), 0);
  EXPECT_NE(pool.Spawn("Coin"), coin) << "nothing free: a second one is built";
}

TEST_F(PoolFixture, AnUnknownTemplateGivesNothingAndSaysWhich) {
  // The single error must name both the template and the pool, since the same template name could
  // be asked of several pools.
  LogCapture log;
  EXPECT_EQ(pool.Spawn("FlyingBomb"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("FlyingBomb"));
  EXPECT_TRUE(log.Contains("ItemPool"));
}

TEST_F(PoolFixture, NodesDestroyedWithTheirSceneAreNotHandedOutAgain) {
  Node* kept = pool.Spawn("Coin");
  Node* returned = pool.Spawn("Coin");
  // The handles are copied out now because both pointers dangle once the scene is unloaded. One
  // node is out and one is returned, so both of the pool's counts have something to lose.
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
  // This is the first return since the scene changed, so it shows that the pool can still find a
  // live holder to put the node under.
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

  // The coin is out of ItemPool at this point and DropItemPool did not issue it. The call must
  // warn, the second warning after the double return above, and leave the coin spawned and active.
  world.GetPools().Get("DropItemPool").Despawn(*coin);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(pool.IsSpawned(*coin));
  EXPECT_TRUE(coin->ActiveSelf());
}

TEST_F(PoolFixture, ASceneNodeNamedLikeThePoolHoldsItsReturnedNodes) {
  // The node exists before anything is returned to the pool of the same name, and the returned
  // kart must be parented to this very node.
  Node& scenePool = world.CreateNode("CharactersPool");
  Pool& characters = world.GetPools().Get("CharactersPool");
  characters.RegisterTemplate("Kart", [](World& w) -> Node& { return w.CreateNode("Kart"); });
  Node* kart = characters.Spawn("Kart");
  characters.Despawn(*kart);
  EXPECT_EQ(kart->Parent(), &scenePool);
  // Asking again by name gives the same pool, templates included. Has reports on a name without
  // creating the pool.
  EXPECT_EQ(&world.GetPools().Get("CharactersPool"), &characters);
  EXPECT_TRUE(world.GetPools().Has("CharactersPool"));
  EXPECT_FALSE(world.GetPools().Has("UIItemsPool"));
}

namespace {
// Writes its name into the shared list each fixed step it runs.
struct Stepper : Component {
  std::vector<std::string>* ran = nullptr;
  std::string label;
  // The list stays null until someone wires it, so a step before that would record nothing rather
  // than crash.
  void FixedUpdate() override {
    if (ran) ran->push_back(label);
  }
};

// Takes a pooled stepper from the pool in the middle of a pass, as a prop launches a shell.
struct Launcher : Component {
  Pool* from = nullptr;
  std::vector<std::string>* ran = nullptr;
  // Cleared before the spawn, so one setting launches one shot however many steps follow.
  bool launch = false;
  void FixedUpdate() override {
    ran->push_back("launcher");
    if (!launch) return;
    launch = false;
    Node* shot = from->Spawn("Shot");
    Stepper& stepper = *shot->GetComponent<Stepper>();
    stepper.ran = ran;
    stepper.label = "shot";
  }
};
}  // namespace

TEST_F(PoolFixture, ReservedNodesWaitReturnedAndAreCountedWithTheTakenOnes) {
  // Reserve takes a wanted total and returns how many it had to build. Taken nodes count towards
  // the total: with three built and one of them out, asking for 3 builds 0 and asking for 5 builds
  // 2.
  EXPECT_EQ(pool.Reserve("Coin", 3), 3);
  EXPECT_EQ(pool.InstanceCount("Coin"), 3);
  EXPECT_EQ(pool.DespawnedCount(), 3);
  EXPECT_EQ(pool.SpawnedCount(), 0);
  Node* taken = pool.Spawn("Coin");
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->localScale, glm::vec3(0.5f)) << "the placement its builder gave it";
  EXPECT_EQ(pool.Reserve("Coin", 3), 0) << "three exist, one of them taken";
  EXPECT_EQ(pool.Reserve("Coin", 5), 2);
  EXPECT_EQ(pool.InstanceCount("Coin"), 5);
  {
    LogCapture log;
    EXPECT_EQ(pool.Reserve("NoSuchThing", 2), 0);
    EXPECT_TRUE(log.Contains("no template named NoSuchThing"));
  }
}

// A node built ahead of need and taken in the middle of a fixed step steps as one built then
// would have: not in the pass under way, and after every component that was there before. So
// reserving a race's pools changes no race.
TEST_F(PoolFixture, AReservedNodeTakenInAStepStepsAsIfItHadBeenBuiltThen) {
  std::vector<std::string> ran;
  // Each run gets a world of its own, so nothing carries over but the list, which is cleared here
  // and returned by copy.
  const auto race = [&](bool reserved) {
    World other;
    other.RegisterScene("GameScene", [](World&) {});
    other.LoadSceneNow("GameScene");
    Pool& shots = other.GetPools().Get("ItemPool");
    shots.RegisterTemplate("Shot", [](World& w) -> Node& {
      Node& node = w.CreateNode("Shot");
      node.AddComponent<Stepper>();
      return node;
    });
    // Reserving before the car and the traffic exist makes the shot's Stepper the oldest
    // component. If steps simply followed age, the shot would run ahead of both.
    if (reserved) shots.Reserve("Shot", 1);
    ran.clear();
    Launcher& launcher = other.CreateNode("Car").AddComponent<Launcher>();
    launcher.from = &shots;
    launcher.ran = &ran;
    Stepper& later = other.CreateNode("Traffic").AddComponent<Stepper>();
    later.ran = &ran;
    later.label = "traffic";
    launcher.launch = true;
    // Step one gives launcher, traffic, with the shot taken during it but not stepped. Step two
    // gives launcher, traffic, shot.
    other.RunFixedStep();
    other.RunFixedStep();
    return ran;
  };
  const std::vector<std::string> built = race(false);
  EXPECT_EQ(built, (std::vector<std::string>{"launcher", "traffic", "launcher", "traffic", "shot"}));
  EXPECT_EQ(race(true), built) << "a reserved shot steps where a shot built at launch does";
}
