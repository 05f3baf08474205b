#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Node.h"
#include "platform/NodeHandle.h"
#include "platform/StepSchedule.h"
#include "platform/Time.h"

namespace orvik {

class Routines;
class Tweens;
class Pools;

// Progress of a scene load. The switch happens at the start of a later frame, so the caller's
// own frame finishes on the old scene.
struct SceneLoad {
  std::string name;
  float progress = 0.0f;
  bool isDone = false;
};

// Every node of the running game, grouped into scenes. One scene is active at a time; nodes
// marked with DontDestroyOnLoad live in the persistent scene and survive scene changes.
// Unloading a scene destroys its nodes, which ends their routines and tweens.
class World {
 public:
  static constexpr int kPersistentScene = 0;
  using SceneBuilder = std::function<void(World&)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code reaches without being handed one (singletons, Instance lookups).
  static World* Current();
  static void SetCurrent(World* world);

  Time time;
  Routines& GetRoutines() { return *routines; }
  Tweens& GetTweens() { return *tweens; }
  Pools& GetPools() { return *pools; }

  // Nodes. A new node joins its parent's scene, or the active scene when it is a root.
  Node& CreateNode(std::string_view name, Node* parent = nullptr);
  // In the header: every parent and child lookup comes through here.
  Node* Get(NodeHandle handle) const {
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.node.get() : nullptr;
  }
  bool IsAlive(NodeHandle handle) const { return Get(handle) != nullptr; }
  // Destroys the node and its descendants: OnDisable and OnDestroy are called now, the handle
  // stops answering at once and the memory is freed at the end of the frame.
  void Destroy(NodeHandle handle);
  void Destroy(Node& node) { Destroy(node.Handle()); }
  void DontDestroyOnLoad(Node& node);
  // The components of the node and its descendants step from now on as if they had just been
  // added: after every component there is, and not in a pass already under way. A pool gives a
  // node it built ahead of need this place when it is first taken, the place it would have had
  // if it had been built then.
  void StepAsNew(Node& node);

  // A node by name among the roots, or by path from a root: "UIScene/PlatformSetting".
  // Inactive nodes are found too.
  Node* Find(std::string_view path) const;
  std::vector<Node*> Roots() const;
  // The roots without building a list (per-frame walks).
  template <typename Visit>
  void ForEachRoot(Visit visit) const {
    for (const Slot& slot : slots)
      if (slot.node && !slot.node->parent) visit(*slot.node);
  }
  // The first root for which `match` says yes, without building a list (lookups in the step).
  template <typename Match>
  Node* FindRoot(Match match) const {
    for (const Slot& slot : slots)
      if (slot.node && !slot.node->parent && match(*slot.node)) return slot.node.get();
    return nullptr;
  }
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    T* found = nullptr;
    FindRoot([&](Node& root) { return (found = root.GetComponentInChildren<T>(includeInactive)) != nullptr; });
    return found;
  }
  std::size_t NodeCount() const { return liveNodes; }

  // Scenes.
  void RegisterScene(std::string_view name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Starts loading; the returned record stays valid until the next load.
  const SceneLoad& LoadScene(std::string_view name);
  // Unloads the active scene and builds the named one at once (start-up and tests).
  bool LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeSceneName; }
  int ActiveSceneId() const { return activeSceneId; }
  const SceneLoad* PendingLoad() const { return pendingLoad.get(); }

  // Driven by the game loop.
  void AdvanceSceneLoad();
  // One fixed step: the interpolated nodes' placements before it, every component's
  // FixedUpdate (the contact pass is the last of them), the routines waiting in fixed steps,
  // the placements after it.
  void RunFixedStep();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  void DestroyAll();

  // While one lives, nothing moves a node: a read-only pass (the contact pass gathering its
  // volumes, a ray cast, a draw list) takes each world matrix once, and the nodes under a
  // shared parent do not each check the whole chain of ancestors again. Nests.
  class StillPlacements {
   public:
    explicit StillPlacements(World& world);
    ~StillPlacements();
    StillPlacements(const StillPlacements&) = delete;
    StillPlacements& operator=(const StillPlacements&) = delete;

   private:
    World& world;
  };

 private:
  friend class Node;
  friend class Component;
  struct Slot {
    std::unique_ptr<Node> node;
    std::uint32_t generation = 1;
  };

  void DestroyTree(Node& node);
  void DestroyComponent(Component& component);
  void MoveToScene(Node& node, int sceneId);
  void UnloadScene(int sceneId);
  void Track(Component& component);
  void BecameLive(Component& component) { schedule.BecameLive(component); }
  void StoppedLive(Component& component) { schedule.StoppedLive(component); }
  void Renumber(Node& node);

  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::unique_ptr<Node>> doomedNodes;
  std::vector<std::unique_ptr<Component>> doomedComponents;
  std::size_t liveNodes = 0;

  StepSchedule schedule;
  std::uint64_t nextOrder = 1;

  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders;
  std::string activeSceneName;
  int activeSceneId = 1;
  int nextSceneId = 2;
  std::unique_ptr<SceneLoad> pendingLoad;
  int pendingFrames = 0;

  // Non-zero while a StillPlacements lives; a new number for each outermost one.
  std::uint64_t stillPass = 0;
  std::uint64_t lastStillPass = 0;
  int stillDepth = 0;

  std::unique_ptr<Routines> routines;
  std::unique_ptr<Tweens> tweens;
  std::unique_ptr<Pools> pools;
};

}  // namespace orvik
