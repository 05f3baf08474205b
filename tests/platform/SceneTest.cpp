/*
 * Drives a World of named nodes and their components through its public calls and checks what
 * comes back. Tests build a World on the stack, act on it, then read the answer from the world
 * itself or from a string log filled by Journal components. Stepping and frame work happen only
 * when a test asks for them, so the order of RunFixedStep, FlushDestroyed and AdvanceSceneLoad
 * calls is part of each scenario. The last test covers three singleton forms, where the current
 * world must be set before a component singleton is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Singleton.h"
#include "platform/World.h"

using namespace orvik;

namespace {

// Writes every hook it receives into a shared journal, so tests can check the order.
struct Journal : Component {
  // Keeps a reference to the caller's log, not a copy, so the log has to live longer than the
  // component.
  Journal(std::vector<std::string>& log, std::string label, int phase = 0)
      : log(log), label(std::move(label)), phase(phase) {}
  void Awake() override { log.push_back(label + ".Awake"); }
  void OnEnable() override { log.push_back(label + ".OnEnable"); }
  void Start() override { log.push_back(label + ".Start"); }
  void FixedUpdate() override { log.push_back(label + ".FixedUpdate"); }
  void OnDisable() override { log.push_back(label + ".OnDisable"); }
  void OnDestroy() override { log.push_back(label + ".OnDestroy"); }
  // Lower phases step earlier: -5 runs before 0, and 0 before 10.
  int FixedPhase() const override { return phase; }
  std::vector<std::string>& log;
  std::string label;
  int phase;
};

// Has no hooks because only its type matters to the component lookups.
struct Marker : Component {};

}  // namespace

TEST(Scene, HooksRunInLifecycleOrder) {
  std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
  World world;
  Node& node = world.CreateNode("Car");
  // The node is active, so Awake and OnEnable run inside AddComponent, while Start waits for the
  // first step.
  node.AddComponent<Journal>(log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

  world.RunFixedStep();
  // Switching off and on again adds OnDisable and OnEnable but no second Awake or Start.
  node.SetActive(false);
  node.SetActive(true);
  // The log is read with no FlushDestroyed in between, so both teardown hooks must have run by the
  // time Destroy returns.
  world.Destroy(node);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                           "a.OnDisable", "a.OnEnable", "a.OnDisable",
                                           "a.OnDestroy"}));
}

TEST(Scene, InactiveNodeWakesOnlyWhenActivated) {
  std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
  World world;
  Node& parent = world.CreateNode("Parent");
  // The child is made under a parent that is already off, so it counts as inactive though nobody
  // switched it off itself.
  parent.SetActive(false);
  Node& child = world.CreateNode("Child", &parent);
  child.AddComponent<Journal>(log, "c");
  world.RunFixedStep();
  EXPECT_TRUE(log.empty()) << "a component under an inactive parent must not wake or step";
  parent.SetActive(true);
  // One step yields one Start and one FixedUpdate; the step missed while inactive is not made up.
  world.RunFixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate"}));
}

TEST(Scene, FixedStepsFollowPhaseThenInsertionOrder) {
  std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
  World world;
  Node& node = world.CreateNode("Race");
  // Added out of phase order on purpose. The two with phase -5 tie, and the tie keeps the order of
  // adding.
  node.AddComponent<Journal>(log, "late", 10);
  node.AddComponent<Journal>(log, "first", -5);
  node.AddComponent<Journal>(log, "second", -5);
  node.AddComponent<Journal>(log, "middle", 0);
  // Drops the Awake and OnEnable entries. The first step still writes Start lines, which the
  // suffix test below filters out.
  log.clear();
  world.RunFixedStep();
  world.RunFixedStep();
  std::vector<std::string> steps;
  for (const auto& line : log)
    if (line.ends_with(".FixedUpdate")) steps.push_back(line.substr(0, line.find('.')));
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "second", "middle", "late", "first",
                                             "second", "middle", "late"}));
}

TEST(Scene, HandleOfDestroyedNodeAnswersGoneEvenWhenSlotIsReused) {
  World world;
  Node& first = world.CreateNode("Missile");
  // A handle is kept as a value because it is asked about after its node is gone, when a reference
  // could no longer be used.
  const NodeHandle old = first.Handle();
  Node& child = world.CreateNode("Flame", &first);
  const NodeHandle oldChild = child.Handle();
  world.Destroy(old);
  EXPECT_FALSE(world.IsAlive(old));
  EXPECT_FALSE(world.IsAlive(oldChild)) << "children go with their parent";
  // Destroyed nodes already answer as gone before this; the flush comes first here so that the new
  // nodes below can take over their slots.
  world.FlushDestroyed();
  Node& reused = world.CreateNode("Coin");
  Node& reusedToo = world.CreateNode("Banana");
  // Two slots were freed and two nodes made, so either new node may hold the old index. Without
  // reuse the null checks below would prove nothing, hence the ASSERT.
  ASSERT_TRUE(reused.Handle().index == old.index || reusedToo.Handle().index == old.index)
      << "freed slots are reused, which is what the generation guards against";
  EXPECT_EQ(world.Get(old), nullptr);
  EXPECT_EQ(world.Get(oldChild), nullptr);
  EXPECT_EQ(world.Get(reused.Handle()), &reused);
  // A default handle names no node, even while live nodes exist.
  EXPECT_EQ(world.Get(NodeHandle{}), nullptr);
}

TEST(Scene, FindsByNameAndPathAndComponentsAcrossTheTree) {
  World world;
  Node& root = world.CreateNode("UIScene");
  Node& setting = world.CreateNode("PlatformSetting", &root);
  Node& deep = world.CreateNode("Deep", &setting);
  // Being inactive lets the lookups below show the difference between the default search and one
  // that passes true.
  deep.SetActive(false);
  deep.AddComponent<Marker>();

  EXPECT_EQ(world.Find("UIScene"), &root);
  EXPECT_EQ(world.Find("UIScene/PlatformSetting"), &setting);
  EXPECT_EQ(world.Find("UIScene/PlatformSetting/Deep"), &deep);
  EXPECT_EQ(world.Find("UIScene/Missing"), nullptr);
  EXPECT_EQ(deep.Path(), "UIScene/PlatformSetting/Deep");

  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr) << "inactive nodes are skipped";
  EXPECT_NE(root.GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(world.FindComponent<Marker>(true), deep.GetComponent<Marker>());
  // The root gets a Marker only now, giving the upward search two candidates. It must pick the
  // nearest, starting at the node itself, even though that node is inactive.
  root.AddComponent<Marker>();
  EXPECT_EQ(deep.GetComponentInParent<Marker>(), deep.GetComponent<Marker>());
}

TEST(Scene, WorldPlacementComposesThroughParents) {
  World world;
  Node& parent = world.CreateNode("Kart");
  parent.localPosition = {10, 0, 0};
  // A quarter turn about Y carries +Z onto +X, so the wheel's offset (0, 0, 2) becomes (2, 0, 0),
  // and adding the parent's (10, 0, 0) gives x = 12 and z = 0.
  parent.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Node& wheel = world.CreateNode("Wheel", &parent);
  wheel.localPosition = {0, 0, 2};
  const glm::vec3 position = wheel.WorldPosition();
  EXPECT_NEAR(position.x, 12.0f, 1e-4f);
  EXPECT_NEAR(position.z, 0.0f, 1e-4f);

  // Passing true rewrites the local position so the node stays where it was: the local (0, 0, 2)
  // becomes about (12, 0, 0).
  wheel.SetParent(nullptr, true);
  EXPECT_NEAR(wheel.localPosition.x, 12.0f, 1e-4f) << "keeping world placement when detached";
  wheel.SetWorldPosition({1, 2, 3});
  EXPECT_EQ(wheel.WorldPosition(), glm::vec3(1, 2, 3));
}

// World matrices are kept between asks: every change above a node must still reach it.
TEST(Scene, WorldMatricesFollowEveryChangeAboveANode) {
  World world;
  Node& kart = world.CreateNode("Kart");
  Node& body = world.CreateNode("Body", &kart);
  Node& wheel = world.CreateNode("Wheel", &body);
  wheel.localPosition = {1, 0, 0};
  const auto expectWheelAt = [&](glm::vec3 expected, const char* after) {
    // In glm's column-major matrices column 3 holds the translation. Asking here also leaves a
    // kept matrix behind for the next change to outdate.
    const glm::vec3 at(wheel.WorldMatrix()[3]);
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-5f) << after;
  };
  expectWheelAt({1, 0, 0}, "first ask");
  kart.localPosition = {0, 5, 0};
  expectWheelAt({1, 5, 0}, "the top of the chain moved");
  // The turn carries the wheel's (1, 0, 0) to (0, 0, -1), and the kart's height of 5 is added
  // after it.
  kart.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  expectWheelAt({0, 5, -1}, "the top of the chain turned");
  body.localScale = glm::vec3(2);
  // Reading the body's local matrix between the change and the wheel's ask must not hide the
  // change from the wheel.
  EXPECT_NEAR(body.LocalMatrix()[0][0], 2.0f, 1e-6f);
  expectWheelAt({0, 5, -2}, "the middle grew, and its local matrix was read first");
  Node& trailer = world.CreateNode("Trailer");
  trailer.localPosition = {0, 0, 7};
  // Without the second argument the local values stay as they are, so the body's scale of 2 still
  // doubles the wheel's offset to (2, 0, 0) under the trailer's (0, 0, 7).
  body.SetParent(&trailer);
  expectWheelAt({2, 0, 7}, "a new parent");
  body.SetParent(nullptr);
  expectWheelAt({2, 0, 0}, "no parent");
}

TEST(Scene, UnloadingASceneDestroysItsNodesButKeepsPersistentOnes) {
  std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
  World world;
  // Filled in by the scene builder below, which captures them by reference and runs during
  // LoadSceneNow.
  NodeHandle kept, menuNode;
  world.RegisterScene("UIScene", [&](World& w) {
    Node& node = w.CreateNode("Menu");
    node.AddComponent<Journal>(log, "menu");
    menuNode = node.Handle();
    Node& service = w.CreateNode("PublicSceneObject");
    w.DontDestroyOnLoad(service);
    kept = service.Handle();
  });
  world.RegisterScene("GameScene", [&](World& w) { w.CreateNode("Road"); });
  ASSERT_TRUE(world.LoadSceneNow("UIScene"));

  // The load is held by reference, so the later checks see its progress change as the world
  // advances.
  const SceneLoad& load = world.LoadScene("GameScene");
  EXPECT_FALSE(load.isDone);
  world.AdvanceSceneLoad();
  EXPECT_TRUE(world.IsAlive(menuNode)) << "the switch waits for a later frame";
  // The second advance makes the switch: the old scene's nodes are destroyed, except the
  // persistent one, and the new builder runs.
  world.AdvanceSceneLoad();
  EXPECT_TRUE(load.isDone);
  EXPECT_FLOAT_EQ(load.progress, 1.0f);
  EXPECT_EQ(world.ActiveSceneName(), "GameScene");
  EXPECT_FALSE(world.IsAlive(menuNode));
  EXPECT_TRUE(world.IsAlive(kept));
  EXPECT_NE(world.Find("Road"), nullptr);
  EXPECT_EQ(log.back(), "menu.OnDestroy");

  // An unknown name is reported as done at once and leaves the active scene alone.
  EXPECT_TRUE(world.LoadScene("NoSuchScene").isDone);
  EXPECT_EQ(world.ActiveSceneName(), "GameScene");
}

TEST(Scene, HooksMayCreateAndDestroyDuringAStep) {
  struct Spawner : Component {
    void FixedUpdate() override {
      // Adds a component to the world and then destroys the running one while the pass is still
      // walking. A spawned Spawner must not step in the pass that made it, or the chain would
      // never end.
      Node& made = GetWorld().CreateNode("Spawned");
      made.AddComponent<Spawner>();
      GetWorld().Destroy(GetNode());
    }
  };
  World world;
  world.CreateNode("Seed").AddComponent<Spawner>();
  for (int i = 0; i < 5; ++i) {
    world.RunFixedStep();
    world.FlushDestroyed();
  }
  // Each round makes one node and destroys one, so the count stays at 1.
  EXPECT_EQ(world.NodeCount(), 1u);
}

namespace {
struct AudioHolder : Component, MonoSingletonBase<AudioHolder> {};
// Registers itself by its own hooks, so it can be found from Awake until OnDestroy and Instance is
// null outside that span.
struct Manager : Component, SceneInstance<Manager> {
  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }
};
struct Table : SingletonBase<Table> {
  int loads = 0;
};
}  // namespace

TEST(Scene, SingletonFormsFindMakeAndDrop) {
  World world;
  // Instance takes no world, so the current one has to be set before the first ask makes a node.
  World::SetCurrent(&world);
  AudioHolder& made = AudioHolder::Instance();
  EXPECT_EQ(made.GetNode().Name(), "(Singleton)" + TypeName<AudioHolder>());
  EXPECT_EQ(&AudioHolder::Instance(), &made);

  Node& node = world.CreateNode("GameManagers");
  Manager& manager = node.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &manager);
  world.Destroy(node);
  EXPECT_EQ(Manager::Instance(), nullptr);

  Table::Instance().loads = 3;
  EXPECT_EQ(Table::Instance().loads, 3);
  // Dropping the object makes the next Instance call build a fresh one, whose count is back at 0.
  Table::ResetInstance();
  EXPECT_EQ(Table::Instance().loads, 0);
}
