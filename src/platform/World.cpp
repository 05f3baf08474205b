/*
 * Holds every node in a numbered slot and hands out handles that carry the slot's generation, so a
 * handle to a destroyed node stops matching. Destruction has two stages: callbacks run and the
 * generation rises at once, while the memory waits in the doomed lists until FlushDestroyed. Scene
 * changes rest on this, since loading destroys the roots of the active scene, flushes, then runs
 * the builder under a new scene id. Components get rising order numbers, and each step pass is
 * given the next unused one.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/InterpolatedNode.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

namespace orvik {
namespace {
World* current = nullptr;
}

World* World::Current() { return current; }
void World::SetCurrent(World* world) { current = world; }

World::World()
    : routines(std::make_unique<Routines>(*this)),
      tweens(std::make_unique<Tweens>(*this)),
      pools(std::make_unique<Pools>(*this)) {
  slots.emplace_back();  // slot 0 stays empty: index 0 is the null handle
  // The first world made becomes the current one; a later world has to be set by hand.
  if (!current) current = this;
}

// The flush runs in the body because it uses the schedule and the routines, which are members and
// still exist here. `current` is cleared last, so callbacks can still reach this world.
World::~World() {
  DestroyAll();
  FlushDestroyed();
  if (current == this) current = nullptr;
}

Node& World::CreateNode(std::string_view name, Node* parent) {
  std::uint32_t index;
  if (!freeSlots.empty()) {
    // A reused slot already has a higher generation. If slot 5 was freed at generation 1, its next
    // node gets handle {5, 2}, and Get answers nullptr for the old {5, 1}.
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  // Taken only after emplace_back, which may move every slot. The nodes are held by pointer and
  // stay where they are.
  Slot& slot = slots[index];
  const NodeHandle handle{index, slot.generation};
  const int scene = parent ? parent->SceneId() : activeSceneId;
  slot.node.reset(new Node(*this, handle, std::string(name), scene));
  ++liveNodes;
  Node& node = *slot.node;
  if (parent) {
    node.parent = parent->Handle();
    parent->children.push_back(handle);
  }
  return node;
}

void World::Destroy(NodeHandle handle) {
  Node* node = Get(handle);
  if (!node) return;
  // Only the top node is unlinked. Its descendants keep their links, because they are doomed along
  // with it.
  if (Node* up = node->Parent()) std::erase(up->children, handle);
  DestroyTree(*node);
}

void World::DestroyTree(Node& node) {
  node.destroyed = true;
  for (std::size_t i = 0; i < node.components.size(); ++i) {
    Component& component = *node.components[i];
    if (component.destroyed) continue;
    // Marked before the callbacks, so DestroyComponent called from one of them on this component
    // returns at once.
    component.destroyed = true;
    ++node.componentsVersion;
    if (component.live) {
      component.live = false;
      schedule.StoppedLive(component);
      component.OnDisable();
    }
    // A component that never awoke gets no OnDestroy.
    if (component.awoken) component.OnDestroy();
  }
  // Children were detached from nothing: they go with their parent.
  const std::vector<NodeHandle> children = node.children;
  // The loop walks a copy because callbacks may change the child list. A child destroyed in the
  // meantime no longer answers Get and is passed over.
  for (NodeHandle child : children)
    if (Node* descendant = Get(child)) DestroyTree(*descendant);

  // Looked up after the callbacks, since a node created in one may grow `slots` and move them.
  Slot& slot = slots[node.handle.index];
  // Ownership moves but the node's address does not, so references held further up the call stack
  // last until the flush.
  doomedNodes.push_back(std::move(slot.node));
  ++slot.generation;
  freeSlots.push_back(node.handle.index);
  --liveNodes;
}

void World::DestroyComponent(Component& component) {
  if (component.destroyed) return;
  component.destroyed = true;
  ++component.node->componentsVersion;
  if (component.live) {
    component.live = false;
    schedule.StoppedLive(component);
    component.OnDisable();
  }
  if (component.awoken) component.OnDestroy();
  auto& owned = component.node->components;
  // Searched for only now, as the callbacks above may have changed the list.
  const auto it = std::find_if(owned.begin(), owned.end(),
                               [&](const auto& held) { return held.get() == &component; });
  if (it != owned.end()) {
    doomedComponents.push_back(std::move(*it));
    owned.erase(it);
  }
}

void World::MoveToScene(Node& node, int sceneId) {
  node.sceneId = sceneId;
  for (NodeHandle child : node.children)
    if (Node* descendant = Get(child)) MoveToScene(*descendant, sceneId);
}

void World::DontDestroyOnLoad(Node& node) {
  // A child left under a scene's node would be destroyed with it. As a root in scene 0 it is
  // passed over by UnloadScene, because active scene ids start at 1 and rise.
  if (node.Parent()) node.SetParent(nullptr, true);
  MoveToScene(node, kPersistentScene);
}

std::vector<Node*> World::Roots() const {
  std::vector<Node*> roots;
  for (const Slot& slot : slots)
    if (slot.node && !slot.node->parent) roots.push_back(slot.node.get());
  return roots;
}

// "UIScene/PlatformSetting" splits into the root name "UIScene" and the rest, which that root
// looks up. If the rest is not found there, the search goes on to the next root of the same name.
Node* World::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  Node* found = nullptr;
  FindRoot([&](Node& root) {
    if (root.Name() != first) return false;
    found = slash == std::string_view::npos ? &root : root.Find(path.substr(slash + 1));
    return found != nullptr;
  });
  return found;
}

void World::RegisterScene(std::string_view name, SceneBuilder builder) {
  sceneBuilders.insert_or_assign(std::string(name), std::move(builder));
}

bool World::HasScene(std::string_view name) const { return sceneBuilders.contains(name); }

const SceneLoad& World::LoadScene(std::string_view name) {
  pendingLoad = std::make_unique<SceneLoad>();
  pendingLoad->name = name;
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named ", name);
    // The record is done but its progress stays 0, and the active scene is left as it was.
    pendingLoad->isDone = true;
    return *pendingLoad;
  }
  // A load takes a couple of frames, like a real background load, so loading screens and
  // their progress bars behave the same headless and on a device.
  pendingFrames = 2;
  return *pendingLoad;
}

bool World::LoadSceneNow(std::string_view name) {
  const auto found = sceneBuilders.find(name);
  // An unknown name is refused before anything is unloaded.
  if (found == sceneBuilders.end()) {
    Log::Error("LoadScene: no scene named ", name);
    return false;
  }
  UnloadScene(activeSceneId);
  FlushDestroyed();
  activeSceneId = nextSceneId++;
  activeSceneName = name;
  // Copy: a builder may register scenes.
  const SceneBuilder builder = found->second;
  // A scene holds the steps only while it says it is loading.
  time.fixedStepsHeld = false;
  builder(*this);
  return true;
}

void World::AdvanceSceneLoad() {
  if (!pendingLoad || pendingLoad->isDone) return;
  // With pendingFrames at 2, the first call leaves 1 and reports half way; the second reaches 0
  // and switches scenes.
  if (--pendingFrames > 0) {
    pendingLoad->progress = 0.5f;
    return;
  }
  LoadSceneNow(pendingLoad->name);
  pendingLoad->progress = 1.0f;
  pendingLoad->isDone = true;
}

void World::UnloadScene(int sceneId) {
  // Roots returns a snapshot. A callback may destroy a root further along it; the pointer stays
  // readable until the flush, and its `destroyed` flag makes the loop skip it.
  for (Node* root : Roots())
    if (root->SceneId() == sceneId && !root->destroyed) Destroy(root->Handle());
}

void World::DestroyAll() {
  for (Node* root : Roots())
    if (!root->destroyed) Destroy(root->Handle());
}

void World::Track(Component& component) {
  component.order = nextOrder++;
  schedule.Track(component);
}

void World::StepAsNew(Node& node) {
  // With nextOrder at 40, components numbered 5 and 6 become 40 and 41. A pass that began with 40
  // as its limit therefore does not count them as its own.
  Renumber(node);
  schedule.Unsettle();
}

void World::Renumber(Node& node) {
  for (const auto& component : node.components)
    if (!component->destroyed) component->order = nextOrder++;
  for (NodeHandle child : node.children)
    if (Node* descendant = Get(child)) Renumber(*descendant);
}

void World::RunFixedStep() {
  InterpolatedNode::BeginStep(*this);
  routines->BeginFixedStep();
  schedule.Run(StepSchedule::FixedPass, nextOrder);
  routines->FixedTick();
  InterpolatedNode::EndStep(*this);
}

void World::RunUpdate() { schedule.Run(StepSchedule::FramePass, nextOrder); }

void World::RunLateUpdate() { schedule.Run(StepSchedule::LatePass, nextOrder); }

void World::FlushDestroyed() {
  if (doomedNodes.empty() && doomedComponents.empty()) return;
  // A routine's locals may still point into what is about to be freed: end those first.
  routines->EndOrphans();
  // Freeing a node may run component destructors that destroy more; loop until settled.
  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    // The schedule lets go of destroyed components before their memory is freed below.
    schedule.DropDestroyed();
    // The lists move into locals that are freed as each turn ends, components before nodes.
    // Destructors that destroy more then add to the emptied members, not to a list being torn
    // down.
    auto nodes = std::move(doomedNodes);
    auto components = std::move(doomedComponents);
    doomedNodes.clear();
    doomedComponents.clear();
  }
}

World::StillPlacements::StillPlacements(World& held) : world(held) {
  // Only the outermost guard takes a new number: the first pass is 1, guards nested in it keep 1,
  // and the next pass is 2. A number from an earlier pass thus never matches.
  if (world.stillDepth++ == 0) world.stillPass = ++world.lastStillPass;
}

World::StillPlacements::~StillPlacements() {
  if (--world.stillDepth == 0) world.stillPass = 0;
}

}  // namespace orvik
