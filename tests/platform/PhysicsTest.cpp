/*
 * Places colliders in a small World and checks overlaps, rays, contact reports and a ballistic
 * body. Shape and ray queries read the nodes directly and need no step. Contacts need a node
 * carrying a PhysicsWorld and a call to RunFixedStep, which calls OnTriggerEnter on the nodes that
 * met. The Recorders all write to the fixture's one trace, so its order is the order of the calls,
 * and a test clears it before looking at a later step.
 */
#include "platform/Physics.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

using namespace orvik;

namespace {

// Writes every contact it is told about as "self<other".
struct Recorder : Component {
  // Not owned; it has to be set before the first contact, as Box and Ball do.
  std::vector<std::string>* trace = nullptr;
  // When set, this node is switched off from inside the callback, while the pass is still handing
  // out contacts.
  Node* deactivateOnContact = nullptr;
  void OnTriggerEnter(Node& other) override {
    trace->push_back(GetNode().Name() + "<" + other.Name());
    if (deactivateOnContact) deactivateOnContact->SetActive(false);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The size is the full edge length around the centre, so unit boxes touch at distance 1. A
  // collider left as made is a trigger, and the order of these calls becomes the enabling order
  // that the expected traces rely on.
  Node& Box(const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0) {
    Node& node = world.CreateNode(name);
    node.localPosition = at;
    node.layer = layer;
    node.AddComponent<BoxCollider>().size = size;
    node.AddComponent<Recorder>().trace = &trace;
    return node;
  }
  Node& Ball(const std::string& name, glm::vec3 at, float radius) {
    Node& node = world.CreateNode(name);
    node.localPosition = at;
    node.AddComponent<SphereCollider>().radius = radius;
    node.AddComponent<Recorder>().trace = &trace;
    return node;
  }

  World world;
  std::vector<std::string> trace;
};

TEST_F(PhysicsTest, VolumesOverlapByTheirWorldPlacement) {
  struct Case {
    const char* what;
    glm::vec3 at;
    float yawDegrees;
    bool touches;
  };
  // A unit box at the origin against a second one, placed and turned.
  const Case cases[] = {
      {"apart on x", {1.2f, 0, 0}, 0, false},
      {"faces meet", {1.0f, 0, 0}, 0, true},
      {"turned corner reaches", {1.1f, 0, 0}, 45, true},  // half diagonal 0.707
      {"turned corner short", {1.3f, 0, 0}, 45, false},
      {"a turned face keeps a corner out", {1.0f, 0, 1.0f}, 45, false},
  };
  Node& a = Box("a", {0, 0, 0}, {1, 1, 1});
  for (const Case& test : cases) {
    Node& b = Box("b", test.at, {1, 1, 1});
    // Turned by 45 degrees, b reaches 0.707 along x, so the boxes meet up to 0.5 + 0.707 = 1.207:
    // 1.1 touches and 1.3 does not. At (1, 1) the centres are 1.414 apart on the diagonal, where a
    // reaches 0.707 and b only 0.5. They stay apart although their axis-aligned bounds overlap.
    b.localRotation = glm::angleAxis(glm::radians(test.yawDegrees), glm::vec3(0, 1, 0));
    EXPECT_EQ(a.GetComponent<Collider>()->WorldShape().Overlaps(b.GetComponent<Collider>()->WorldShape()),
              test.touches)
        << test.what;
    world.Destroy(b);
  }
  Node& ball = Ball("ball", {0.5f + 0.3f, 0.5f + 0.3f, 0}, 0.45f);  // 0.42 from the box's edge
  EXPECT_TRUE(ball.GetComponent<Collider>()->WorldShape().Overlaps(a.GetComponent<Collider>()->WorldShape()));
  // The radius drops from 0.45 to 0.225, short of the 0.424 gap to the edge.
  ball.localScale = glm::vec3(0.5f);
  EXPECT_FALSE(ball.GetComponent<Collider>()->WorldShape().Overlaps(a.GetComponent<Collider>()->WorldShape()))
      << "a sphere's radius scales with its node";
}

TEST_F(PhysicsTest, ARayFindsTheNearestVolumeOnItsLayersAndNotTheOneItStartsIn) {
  Box("start", {0, 0, 0}, {2, 2, 2}, PhysicsLayers::ItemCar);
  Box("near", {0, 0, 6}, {2, 2, 2}, PhysicsLayers::Default);
  Box("far", {0, 0, 9}, {2, 2, 2}, PhysicsLayers::ItemCar);
  Node& off = Box("off", {0, 0, 3}, {2, 2, 2}, PhysicsLayers::ItemCar);
  off.SetActive(false);

  RaycastHit hit;
  // The direction has length 2, yet the distance comes back as 5 in world units: near spans z 5 to
  // 7. The inactive box at z 2 to 4 is passed over. Far begins at 8, which is why a reach of 7.9
  // misses it below.
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 2}, 20, PhysicsLayers::kAll, &hit));
  EXPECT_EQ(hit.collider->GetNode().Name(), "near");
  EXPECT_FLOAT_EQ(hit.distance, 5.0f);
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, 20,
                               PhysicsLayers::Mask(PhysicsLayers::ItemCar), &hit));
  EXPECT_EQ(hit.collider->GetNode().Name(), "far");
  EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, 7.9f,
                                PhysicsLayers::Mask(PhysicsLayers::ItemCar)))
      << "too short to reach the far box";
  EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {1, 0, 0}, 20, PhysicsLayers::kAll))
      << "the box the ray starts in is not hit";

  std::vector<Collider*> found;
  // The sphere covers z 6.5 to 8.5 and so touches near, which ends at 7, and far, which starts at
  // 8. Both are equally distant, so distance cannot settle their order.
  EXPECT_EQ(Physics::OverlapSphere(world, {0, 0, 7.5f}, 1.0f, found, PhysicsLayers::kAll), 2);
  EXPECT_EQ(found[0]->GetNode().Name(), "near") << "in enabling order";
}

TEST_F(PhysicsTest, ContactsAreReportedOnceWhenTheyBeginToBothSidesInEnablingOrder) {
  Node& physics = world.CreateNode("Physics");
  PhysicsWorld& pass = physics.AddComponent<PhysicsWorld>();
  // The names are out of alphabetical order on purpose of the check: c is enabled first and leads
  // its pairs. It overlaps a and b, which are 1.1 apart and do not meet each other.
  Node& c = Box("c", {0, 0, 0}, {1, 1, 1});
  Node& a = Box("a", {0.5f, 0, 0}, {1, 1, 1});
  Box("b", {-0.6f, 0, 0}, {1, 1, 1});
  Box("far", {10, 0, 0}, {1, 1, 1});
  Node& solid = Box("solid", {10.5f, 0, 0}, {1, 1, 1});
  solid.GetComponent<Collider>()->isTrigger = false;
  world.Find("far")->GetComponent<Collider>()->isTrigger = false;

  world.RunFixedStep();
  EXPECT_EQ(trace, (std::vector<std::string>{"c<a", "a<c", "c<b", "b<c"}))
      << "two solid volumes report nothing";
  // Counts pairs, not calls: four reports make two contacts, and the overlapping solid pair is not
  // among them.
  EXPECT_EQ(pass.ContactCount(), 2u);
  trace.clear();
  world.RunFixedStep();
  EXPECT_TRUE(trace.empty()) << "a contact that goes on is not reported again";

  a.localPosition.x = 5.0f;
  world.RunFixedStep();
  a.localPosition.x = 0.5f;
  world.RunFixedStep();
  EXPECT_EQ(trace, (std::vector<std::string>{"c<a", "a<c"})) << "touching again is a new contact";

  trace.clear();
  // Switching c off ends its contacts and gives up its place in the order, so on its return they
  // are reported afresh with a leading.
  c.SetActive(false);
  world.RunFixedStep();
  c.SetActive(true);
  world.RunFixedStep();
  EXPECT_EQ(trace.front(), "a<c") << "a volume enabled again counts after the others";
}

TEST_F(PhysicsTest, VolumesOnLayersThatIgnoreEachOtherNeverMeet) {
  PhysicsWorld& pass = world.CreateNode("Physics").AddComponent<PhysicsWorld>();
  pass.IgnoreLayerCollision(PhysicsLayers::Item, PhysicsLayers::Item);
  Box("coin", {0, 0, 0}, {1, 1, 1}, PhysicsLayers::Item);
  // Egg overlaps coin, so only the ignored layer pair keeps them silent. Car is 1.3 from egg and
  // out of its reach anyway.
  Box("egg", {0.8f, 0, 0}, {1, 1, 1}, PhysicsLayers::Item);
  Box("car", {-0.5f, 0, 0}, {1, 1, 1}, PhysicsLayers::ItemCar);
  world.RunFixedStep();
  EXPECT_EQ(trace, (std::vector<std::string>{"coin<car", "car<coin"})) << "the car still meets the coin";
}

TEST_F(PhysicsTest, ACrowdMeetsAsEveryPairTestedInEnablingOrderWould) {
  // The pass only tests volumes that may be near each other, starting each step from the
  // last step's order; it must find exactly the contacts, in exactly the order, that testing
  // every pair would, near the origin and far out where the rounding of coordinates is coarse.
  PhysicsWorld& pass = world.CreateNode("Physics").AddComponent<PhysicsWorld>();
  pass.IgnoreLayerCollision(PhysicsLayers::Item, PhysicsLayers::Item);
  RandomStream random(7);
  const int layers[] = {PhysicsLayers::Default, PhysicsLayers::ItemCar, PhysicsLayers::Item};
  std::size_t contacts = 0;
  // Near 6000 neighbouring floats are about 0.0005 apart, so bounds and shapes round far more
  // coarsely than at the origin.
  for (const float far : {0.0f, 6000.0f}) {
    std::vector<Node*> crowd;
    for (int i = 0; i < 60; ++i) {
      // Spread most along x, so the sweep keeps its axis when the crowd scatters.
      const glm::vec3 at(far + random.Range(0.0f, 60.0f), random.Range(0.0f, 4.0f), far + random.Range(0.0f, 20.0f));
      Node& node = i % 3 == 0 ? Ball("v" + std::to_string(i), at, random.Range(0.5f, 3.0f))
                              : Box("v" + std::to_string(i), at, {random.Range(0.5f, 5.0f), 1.0f, random.Range(0.5f, 5.0f)});
      node.layer = layers[random.Range(0, 3)];
      node.GetComponent<Collider>()->isTrigger = random.Range(0, 4) != 0;
      crowd.push_back(&node);
    }
    // One flag per pair, at i * size + j with i < j. It outlives the steps because a pair is
    // expected in the trace only when it did not touch in the step before.
    std::vector<bool> touched(crowd.size() * crowd.size(), false);
    for (int step = 0; step < 20; ++step) {
      // Most steps nudge each volume, as a race moves its things; every seventh scatters the
      // crowd afresh, so the pass meets an order it cannot patch up from the last one.
      const bool scatter = step % 7 == 6;
      for (Node* node : crowd) {
        if (scatter) node->localPosition = glm::vec3(far + random.Range(0.0f, 60.0f), node->localPosition.y, far + random.Range(0.0f, 20.0f));
        node->localPosition += glm::vec3(random.Range(-1.5f, 1.5f), 0.0f, random.Range(-1.5f, 1.5f));
        node->localRotation = glm::angleAxis(random.Range(0.0f, 6.28f), glm::vec3(0, 1, 0));
      }
      // Worked out before the step from the same placements the pass will see. Crowd index equals
      // enabling order, so the double loop yields the pairs in the order the trace must have.
      std::vector<std::string> expected;
      for (std::size_t i = 0; i < crowd.size(); ++i)
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
          const Collider& a = *crowd[i]->GetComponent<Collider>();
          const Collider& b = *crowd[j]->GetComponent<Collider>();
          const bool meet = (a.isTrigger || b.isTrigger) &&
                            !(crowd[i]->layer == PhysicsLayers::Item && crowd[j]->layer == PhysicsLayers::Item) &&
                            a.WorldShape().Overlaps(b.WorldShape());
          if (meet && !touched[i * crowd.size() + j]) {
            expected.push_back(crowd[i]->Name() + "<" + crowd[j]->Name());
            expected.push_back(crowd[j]->Name() + "<" + crowd[i]->Name());
          }
          // Stored for pairs that are apart as well, so that meeting again counts as a new
          // contact.
          touched[i * crowd.size() + j] = meet;
        }
      trace.clear();
      world.RunFixedStep();
      ASSERT_EQ(trace, expected) << "step " << step << " at " << far;
      contacts += expected.size();
    }
    // Clears the field so that the crowd at 6000 is tested against its own members alone.
    for (Node* node : crowd) world.Destroy(*node);
  }
  // Without this, a crowd that hardly met would match its short expected lists and prove little.
  EXPECT_GT(contacts, 200u) << "a crowd dense enough to meet often";
}

TEST_F(PhysicsTest, ANodeSwitchedOffByAContactHearsNoMoreOfThatPass) {
  world.CreateNode("Physics").AddComponent<PhysicsWorld>();
  Node& first = Box("first", {0, 0, 0}, {1, 1, 1});
  Node& second = Box("second", {0.5f, 0, 0}, {1, 1, 1});
  // All three boxes overlap one another. Second goes off during the first report, which drops its
  // own half of that pair and both reports between it and third.
  Box("third", {0, 0.5f, 0}, {1, 1, 1});
  first.GetComponent<Recorder>()->deactivateOnContact = &second;
  world.RunFixedStep();
  EXPECT_EQ(trace, (std::vector<std::string>{"first<second", "first<third", "third<first"}));
}

TEST_F(PhysicsTest, ABallisticBodyFallsAndIsPushedAwayFromABlast) {
  Node& node = world.CreateNode("body");
  Rigidbody& body = node.AddComponent<Rigidbody>();
  body.AddForce({0, 10, 0}, Rigidbody::ForceMode::VelocityChange);
  EXPECT_EQ(body.velocity, glm::vec3(0.0f)) << "a kinematic body takes no push";
  body.isKinematic = false;
  body.useGravity = true;
  // The blast is 1 unit behind the body with radius 2, so 30 * (1 - 1/2) = 15 pushes it along +z.
  body.AddExplosionForce(30, {0, 0, -1}, 2, 0, Rigidbody::ForceMode::VelocityChange);
  EXPECT_NEAR(body.velocity.z, 15.0f, 1e-4f) << "half the force at half the radius";
  world.RunFixedStep();
  // One fixed step lasts 0.02 seconds, so the body moves 0.3 units.
  EXPECT_NEAR(node.localPosition.z, 15.0f * 0.02f, 1e-4f);
  EXPECT_LT(body.velocity.y, 0.0f);
}

}  // namespace
