/*
 * Checks when a World starts and steps components, given which of the fixed, frame and late hooks
 * each type overrides. Script writes to a journal through the virtual Act, and the wrappers route
 * chosen hooks into it, so a test controls both what is overridden and what a hook does. The final
 * test runs the same random scenario twice, once with types overriding every hook and once with
 * only the needed ones, and expects identical journals.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/World.h"

using namespace orvik;

namespace {

using Journal = std::vector<std::string>;

// Writes its Start and hooks into a journal. What a hook does besides is up to the test.
struct Script : Component {
  Script(Journal& journal, std::string label, int phase) : journal(journal), label(std::move(label)), phase(phase) {}
  void Start() override { Act("Start"); }
  int FixedPhase() const override { return phase; }
  // Every hook ends up here, so a subclass can add side effects by overriding this one method.
  virtual void Act(const char* hook) { journal.push_back(label + "." + hook); }
  Journal& journal;
  std::string label;
  int phase;
};

// The override exists only in types that use this wrapper, so a script without it leaves the
// component's own FixedUpdate in place.
template <typename Base>
struct WithFixed : Base {
  using Base::Base;
  // Act belongs to a base that depends on the template argument, so it is found only through
  // this->.
  void FixedUpdate() override { this->Act("FixedUpdate"); }
};
template <typename Base>
struct WithUpdate : Base {
  using Base::Base;
  void Update() override { this->Act("Update"); }
};
template <typename Base>
struct WithLate : Base {
  using Base::Base;
  void LateUpdate() override { this->Act("LateUpdate"); }
};
// A script that overrides exactly the hooks in `Hooks`.
template <typename Base, int Hooks>
using Own = std::conditional_t<
    (Hooks & kLateUpdateHook) != 0,
    WithLate<std::conditional_t<(Hooks & kUpdateHook) != 0,
                                WithUpdate<std::conditional_t<(Hooks & kFixedUpdateHook) != 0, WithFixed<Base>, Base>>,
                                std::conditional_t<(Hooks & kFixedUpdateHook) != 0, WithFixed<Base>, Base>>>,
    std::conditional_t<(Hooks & kUpdateHook) != 0,
                       WithUpdate<std::conditional_t<(Hooks & kFixedUpdateHook) != 0, WithFixed<Base>, Base>>,
                       std::conditional_t<(Hooks & kFixedUpdateHook) != 0, WithFixed<Base>, Base>>>;

// The same script overriding every hook and acting only in `Hooks`: the world visits it in
// every pass, as it once visited every component.
template <typename Base, int Hooks>
struct Every : Base {
  using Base::Base;
  // The override is present whatever the mask says; a hook outside the mask is called and does
  // nothing.
  void FixedUpdate() override {
    if (Hooks & kFixedUpdateHook) this->Act("FixedUpdate");
  }
  void Update() override {
    if (Hooks & kUpdateHook) this->Act("Update");
  }
  void LateUpdate() override {
    if (Hooks & kLateUpdateHook) this->Act("LateUpdate");
  }
};

}  // namespace

TEST(StepSchedule, AComponentWithoutAPassesHookStartsWhereThatPassReachesIt) {
  Journal journal;
  World world;
  Node& node = world.CreateNode("Race");
  node.AddComponent<Own<Script, kFixedUpdateHook>>(journal, "a", 0);
  node.AddComponent<Own<Script, 0>>(journal, "idle", 0);
  node.AddComponent<Own<Script, kFixedUpdateHook>>(journal, "c", -1);
  node.AddComponent<Own<Script, kUpdateHook>>(journal, "frame", 0);
  // The frame pass comes first and starts all four in phase order, c at -1 and then the rest as
  // added, though only "frame" has an Update.
  world.RunUpdate();
  // Everything has started, so this adds only the two FixedUpdate calls; "idle" and "frame" have
  // none.
  world.RunFixedStep();
  EXPECT_EQ(journal, (Journal{"c.Start", "a.Start", "idle.Start", "frame.Start", "frame.Update",
                              "c.FixedUpdate", "a.FixedUpdate"}));
}

namespace {
// Switches other nodes on and off from its fixed step.
struct Switcher : WithFixed<Script> {
  using WithFixed<Script>::WithFixed;
  // Applied in order, and a node may appear twice to go off and on within one hook.
  std::vector<std::pair<Node*, bool>> switches;
  void Act(const char* hook) override {
    Script::Act(hook);
    // Start comes through Act as well, and the switches must wait for the fixed step.
    if (std::string(hook) != "FixedUpdate") return;
    for (auto [target, on] : switches) target->SetActive(on);
    // Emptied so that the following step does not repeat the switches.
    switches.clear();
  }
};
}  // namespace

TEST(StepSchedule, ComponentsSwitchedOnDuringAPassStepInItOnlyAheadOfTheCursor) {
  Journal journal;
  World world;
  Node& switcherNode = world.CreateNode("Switcher");
  Switcher& switcher = switcherNode.AddComponent<Switcher>(journal, "switch", 0);
  // Makes a node whose component is added while active but switched off before any pass, so its
  // Start is still owed. The return type is spelled out because a deduced one would not be a
  // reference.
  const auto sleeper = [&](const char* name, int phase, bool withHook) -> Node& {
    Node& node = world.CreateNode(name);
    if (withHook)
      node.AddComponent<Own<Script, kFixedUpdateHook>>(journal, name, phase);
    else
      node.AddComponent<Own<Script, 0>>(journal, name, phase);
    node.SetActive(false);
    return node;
  };
  Node& ahead = sleeper("ahead", 5, true);
  Node& aheadIdle = sleeper("aheadIdle", 5, false);
  Node& behind = sleeper("behind", -5, true);
  Node& flicker = world.CreateNode("flicker");
  flicker.AddComponent<Own<Script, kFixedUpdateHook>>(journal, "flicker", 7);
  Node& gone = world.CreateNode("gone");
  gone.AddComponent<Own<Script, kFixedUpdateHook>>(journal, "gone", 9);
  // Gets the first Start of the awake components out of the way, so the journal below shows only
  // what switching causes.
  world.RunFixedStep();
  journal.clear();

  // The switcher runs at phase 0. The two at 5 are still ahead, so they start in this pass, while
  // "behind" at -5 has been passed and waits. "flicker" goes off and on and still steps once
  // without a new Start, and "gone" loses its turn at 9.
  switcher.switches = {{&ahead, true}, {&aheadIdle, true}, {&behind, true},
                       {&flicker, false}, {&flicker, true}, {&gone, false}};
  world.RunFixedStep();
  EXPECT_EQ(journal, (Journal{"switch.FixedUpdate", "ahead.Start", "ahead.FixedUpdate", "aheadIdle.Start",
                              "flicker.FixedUpdate"}));
  journal.clear();
  // "behind" now starts and steps first, at its own place in the phase order.
  world.RunFixedStep();
  EXPECT_EQ(journal, (Journal{"behind.Start", "behind.FixedUpdate", "switch.FixedUpdate", "ahead.FixedUpdate",
                              "flicker.FixedUpdate"}));
}

namespace {
// Acts on the world at random from its hooks, the same way in two worlds as long as both call
// the same hooks in the same order.
struct Chaos {
  World world;
  Journal journal;
  // Both runs use the same seed, so one extra or missing hook call shifts every later draw and the
  // journals part.
  std::mt19937 random{20261225};
  // Handles, because nodes die during the run; entries stay in the list, and a dead one makes Get
  // return null.
  std::vector<NodeHandle> nodes;
  int made = 0;
  bool everyHook = false;

  void AddScript(Node& node);
  void Act() {
    // Of 100 equally likely picks, 70 do nothing, which keeps hooks from changing the world on
    // every call.
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    if (pick >= 30) return;
    Node* node = nodes.empty() ? nullptr : world.Get(nodes[random() % nodes.size()]);
    // From 40 nodes up, picks 8 to 29 all fall through to the destroy branch, which bounds the
    // growth. Otherwise 8 to 13 create, 14 to 17 add a script and 18 to 20 destroy.
    const bool crowded = world.NodeCount() >= 40;
    if (pick < 8) {
      if (node) node->SetActive(!node->ActiveSelf());
    } else if (pick < 14 && !crowded) {
      // The coin is drawn only when there is a live node to serve as parent, so the number of
      // draws depends on the world's state, which must match in both runs.
      Node& fresh = world.CreateNode("n", node && random() % 2 ? node : nullptr);
      if (random() % 3 == 0) fresh.SetActive(false);
      AddScript(fresh);
      nodes.push_back(fresh.Handle());
    } else if (pick < 18 && !crowded) {
      if (node) AddScript(*node);
    } else if (pick < 21 || crowded) {
      if (node) world.Destroy(*node);
    } else if (pick < 25) {
      if (node) world.StepAsNew(*node);
    } else if (node) {
      node->ForEachComponent([&](Component& component) {
        if (random() % 2) component.SetEnabled(!component.IsEnabled());
      });
    }
  }
};

template <template <typename, int> class Form>
struct ChaosScript {
  struct Base : Script {
    Base(Chaos& chaos, std::string label, int phase) : Script(chaos.journal, std::move(label), phase), chaos(chaos) {}
    void Act(const char* hook) override {
      // The entry is written before the random action, so the journal shows the cause ahead of its
      // effects. That action may destroy the very node this script is on.
      Script::Act(hook);
      chaos.Act();
    }
    Chaos& chaos;
  };
  template <int Hooks>
  static void Add(Chaos& chaos, Node& node, std::string label, int phase) {
    node.AddComponent<Form<Base, Hooks>>(chaos, std::move(label), phase);
  }
};

template <template <typename, int> class Form>
void AddChaosScript(Chaos& chaos, Node& node) {
  // Drawn in separate statements, which fixes their order, so both forms use up the same random
  // numbers.
  const int hooks = static_cast<int>(chaos.random() % 8);
  // Gives phases from -2 to 2, few enough that many scripts tie and the order of adding matters.
  const int phase = static_cast<int>(chaos.random() % 5) - 2;
  std::string label = "s" + std::to_string(chaos.made++);
  using S = ChaosScript<Form>;
  // A template argument must be known at compile time, so the switch maps the drawn number to one
  // of eight instantiations.
  switch (hooks) {
    case 0: S::template Add<0>(chaos, node, label, phase); break;
    case 1: S::template Add<1>(chaos, node, label, phase); break;
    case 2: S::template Add<2>(chaos, node, label, phase); break;
    case 3: S::template Add<3>(chaos, node, label, phase); break;
    case 4: S::template Add<4>(chaos, node, label, phase); break;
    case 5: S::template Add<5>(chaos, node, label, phase); break;
    case 6: S::template Add<6>(chaos, node, label, phase); break;
    default: S::template Add<7>(chaos, node, label, phase); break;
  }
}

// Defined down here because it needs AddChaosScript, which itself needs the full Chaos type.
void Chaos::AddScript(Node& node) {
  if (everyHook)
    AddChaosScript<Every>(*this, node);
  else
    AddChaosScript<Own>(*this, node);
}

Journal RunChaos(bool everyHook) {
  Chaos chaos;
  chaos.everyHook = everyHook;
  // Fills the world before the first frame, as no hook can act until some script exists.
  for (int i = 0; i < 40; ++i) chaos.Act();
  for (int frame = 0; frame < 400; ++frame) {
    // Frames with no, one and two fixed steps, as the loop makes them.
    for (int step = 0; step < frame % 3; ++step) chaos.world.RunFixedStep();
    chaos.world.RunUpdate();
    chaos.world.RunLateUpdate();
    chaos.world.FlushDestroyed();
    // Counted after the flush. Without the refill the world could die out, and with no hooks left
    // nothing would act again.
    if (chaos.world.NodeCount() < 10)
      for (int i = 0; i < 10; ++i) chaos.Act();
  }
  // A member is not moved from implicitly on return, so without std::move the whole journal would
  // be copied.
  return std::move(chaos.journal);
}
}  // namespace

TEST(StepSchedule, VisitingOnlyTheOverriddenHooksCallsWhatAWalkOverEveryComponentWould) {
  const Journal everyHook = RunChaos(true);
  const Journal ownHooks = RunChaos(false);
  // Two nearly empty journals would match without proving anything.
  ASSERT_GT(everyHook.size(), 5000u) << "the scenario should keep plenty of components busy";
  ASSERT_EQ(everyHook.size(), ownHooks.size());
  // Compared one by one to report the first call that differs, rather than printing thousands of
  // entries.
  for (std::size_t i = 0; i < everyHook.size(); ++i)
    ASSERT_EQ(everyHook[i], ownHooks[i]) << "first difference at call " << i;
}
