#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/NodeHandle.h"

namespace orvik {

class Node;
class World;

// Nodes built from named templates and handed out again after they were returned, so that
// cars, items, effects and interface modules are not rebuilt each time. Returned nodes wait,
// inactive, under the pool's holder node. Nodes destroyed with their scene are forgotten.
class Pool {
 public:
  using Builder = std::function<Node&(World&)>;

  Pool(World& world, std::string name);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  const std::string& Name() const { return name; }

  // A template stays registered for the world's life; registering a name again replaces the
  // builder for instances built from then on.
  void RegisterTemplate(std::string name, Builder build);
  bool HasTemplate(std::string_view name) const;

  // An active node of the template under `parent` (a root when null), with the local placement
  // the builder gave it: a returned one when there is one, else a new one. Null, with a log
  // line, for a template that was never registered.
  Node* Spawn(std::string_view templateName, Node* parent = nullptr);
  // A new node of the template that the pool does not keep: a copy for tools that lay things
  // out by hand. Null, with a log line, for a template that was never registered.
  Node* MakeCopy(std::string_view templateName);
  // Deactivates the node, ends its routines and keeps it under the holder for reuse.
  void Despawn(Node& node);
  // Builds returned instances of the template until `count` of them exist, taken or waiting: a
  // scene that knows how many it can need at once builds them while it loads, so that taking
  // and returning them later builds nothing and allocates nothing. Returns how many it built.
  int Reserve(std::string_view templateName, int count);
  // Instances of the template that exist, taken or waiting.
  int InstanceCount(std::string_view templateName) const;
  bool IsSpawned(const Node& node) const;

  int SpawnedCount() const;
  int DespawnedCount() const;

  // The node returned instances wait under. A root node already named like the pool (a scene
  // may build one) is taken as the holder; otherwise one is made in the active scene.
  Node& Holder();

 private:
  struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  struct Template {
    Builder build;
    std::vector<NodeHandle> free;
  };
  struct Instance {
    NodeHandle handle;
    Template* from = nullptr;
    Placement built;
    bool spawned = false;
    // Built ahead of need (Reserve) and never taken yet.
    bool reserved = false;
  };
  static std::uint64_t Key(NodeHandle handle) {
    return static_cast<std::uint64_t>(handle.index) << 32 | handle.generation;
  }
  Node* Reuse(Template& from);
  Node* Build(std::string_view templateName, Template& from);
  void Forget();
  void StopRoutines(const Node& node);

  World& world;
  std::string name;
  NodeHandle holder;
  std::map<std::string, Template, std::less<>> templates;
  std::unordered_map<std::uint64_t, Instance> instances;
};

// The named pools of the world ("CharactersPool", "ItemPool", "UIModulesPool", ...).
class Pools {
 public:
  explicit Pools(World& world);
  ~Pools();
  Pools(const Pools&) = delete;
  Pools& operator=(const Pools&) = delete;

  // The pool of that name, made on first use.
  Pool& Get(std::string_view name);
  bool Has(std::string_view name) const;

 private:
  World& world;
  std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools;
};

}  // namespace orvik
