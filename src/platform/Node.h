#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"

namespace orvik {

class World;

// A named object of a scene: placement relative to its parent, an active flag, a tag, a layer
// and the components that give it behaviour. Nodes are made and destroyed only by the World.
class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string_view value) { name = value; }
  NodeHandle Handle() const { return handle; }
  World& GetWorld() const { return *world; }
  int SceneId() const { return sceneId; }

  std::string tag;
  int layer = 0;

  // Placement relative to the parent.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  // Grows whenever the world matrix changes (never 0), so a cache of something placed by it
  // knows when to work it out again.
  std::uint64_t WorldVersion() const;
  glm::vec3 WorldPosition() const;
  glm::quat WorldRotation() const;
  glm::vec3 WorldScale() const;
  void SetWorldPosition(const glm::vec3& position);
  void SetWorldRotation(const glm::quat& rotation);
  glm::vec3 Forward() const;  // +Z of the node in world space
  glm::vec3 Right() const;    // +X
  glm::vec3 Up() const;       // +Y

  // Hierarchy. A node with no parent is a root of its scene.
  Node* Parent() const;
  // Moves the node under a new parent (nullptr: a root). With keepWorldPlacement the node
  // stays where it is in the world; otherwise its local placement is kept.
  void SetParent(Node* parent, bool keepWorldPlacement = false);
  const std::vector<NodeHandle>& ChildHandles() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  // Room for this many children, so that parenting them later allocates nothing.
  void ReserveChildren(std::size_t count) { children.reserve(count); }
  Node* Child(int index) const;
  // A descendant by a path of names relative to this node: "Panel/StartButton".
  Node* Find(std::string_view path) const;
  // The full path from the root, names joined by '/'.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Components. AddComponent constructs the component and, on an active node, calls Awake and
  // OnEnable before it returns.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned), HooksOverriddenBy<T>());
    return component;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed)
        return typed;
    return nullptr;
  }
  // Searches this node, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (int i = 0; i < ChildCount(); ++i)
      if (Node* child = Child(i))
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& component : components)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed)
        out.push_back(typed);
    for (int i = 0; i < ChildCount(); ++i)
      if (Node* child = Child(i)) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  // Searches this node, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* node = this; node; node = node->Parent())
      if (T* found = node->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  // The components that are not destroyed, in the order they were added.
  template <typename Visit>
  void ForEachComponent(Visit visit) const {
    for (const auto& component : components)
      if (!component->destroyed) visit(*component);
  }
  // Grows whenever a component is added or destroyed, so a cache of what a node holds knows
  // when to look again.
  std::uint32_t ComponentsVersion() const { return componentsVersion; }
  // Destroys one component: OnDisable and OnDestroy now, freed at the end of the frame.
  void RemoveComponent(Component& component);

 private:
  friend class World;
  Node(World& world, NodeHandle handle, std::string name, int sceneId);
  void Attach(std::unique_ptr<Component> component, ComponentHooks hooks);
  void RefreshActivity();

  World* world;
  NodeHandle handle;
  std::string name;
  int sceneId;
  NodeHandle parent;
  std::vector<NodeHandle> children;
  std::vector<std::unique_ptr<Component>> components;
  std::uint32_t componentsVersion = 0;

  // The matrices last made from the placement, kept while the placement and the parent's
  // world matrix stay as they were: most nodes hold still, and drawing, hit tests and
  // collisions ask for world matrices every frame.
  struct PlacementCache {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::mat4 local{1.0f};
    glm::mat4 world{1.0f};
    NodeHandle parent;                // the parent `world` was made under
    std::uint64_t parentVersion = 0;  // and that parent's worldVersion then
    std::uint64_t worldVersion = 0;   // grows each time `world` is made
    std::uint64_t stillPass = 0;      // the World::StillPlacements `world` was last checked in
    glm::mat4 inverseWorld{1.0f};     // made from `world` when a child is placed in world space
    std::uint64_t inverseVersion = 0;  // the worldVersion it was made at
    bool localMade = false;
    bool worldStale = true;  // `local` changed since `world` was made
  };
  void RefreshLocal() const;
  void MakeLocal() const;
  const glm::mat4& CachedWorld() const;
  const glm::mat4& CachedInverseWorld() const;
  mutable PlacementCache placement;
  bool activeSelf = true;
  bool destroyed = false;
};

template <typename T>
T* Component::GetComponent() const {
  return node->GetComponent<T>();
}

}  // namespace orvik
