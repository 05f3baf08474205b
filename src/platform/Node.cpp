/*
 * Keeps a node's matrices, its place in the tree and the lifecycle of its components in step.
 * World matrices are made on demand: the local fields are compared with the copies the cached
 * matrix came from, and version numbers tell a child that its parent has moved. Parent and child
 * links are handles, looked up in the World each time they are followed. Changes of parent or
 * active flag end in RefreshActivity, which walks the subtree and calls the hooks that are due.
 */
#include "platform/Node.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"
#include "platform/SameBits.h"
#include "platform/World.h"

namespace orvik {

Node::Node(World& owner, NodeHandle self, std::string nodeName, int scene)
    : world(&owner), handle(self), name(std::move(nodeName)), sceneId(scene) {}


// The local fields are public and written directly, so no setter can mark the cache stale;
// comparing them with the saved copies finds the change.
void Node::RefreshLocal() const {
  if (!placement.localMade || !SameBits(placement.position, localPosition) ||
      !SameBits(placement.rotation, localRotation) || !SameBits(placement.scale, localScale))
    MakeLocal();
}

void Node::MakeLocal() const {
  // Translation * rotation * scale, written out.
  const glm::mat3 rotation = glm::mat3_cast(localRotation);
  placement.local = glm::mat4(glm::vec4(rotation[0] * localScale.x, 0.0f), glm::vec4(rotation[1] * localScale.y, 0.0f),
                              glm::vec4(rotation[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f));
  placement.position = localPosition;
  placement.rotation = localRotation;
  placement.scale = localScale;
  placement.localMade = true;
  placement.worldStale = true;
}

const glm::mat4& Node::CachedWorld() const {
  // Within one non-zero pass a node is checked once and then answers from the cache, so placements
  // must hold still until the pass is over.
  if (world->stillPass != 0 && placement.stillPass == world->stillPass) return placement.world;
  placement.stillPass = world->stillPass;
  RefreshLocal();
  const Node* up = Parent();
  if (up) {
    const glm::mat4& above = up->CachedWorld();
    // The handle is compared as well as the version, since two parents can both stand at version
    // 3. When a parent goes from 5 to 6, the child rebuilds and raises its own version, which
    // carries the change on to its children.
    if (placement.worldStale || placement.parent != up->handle ||
        placement.parentVersion != up->placement.worldVersion) {
      placement.world = above * placement.local;
      placement.parent = up->handle;
      placement.parentVersion = up->placement.worldVersion;
      placement.worldStale = false;
      ++placement.worldVersion;
    }
  } else if (placement.worldStale || placement.parent) {
    // A node that has just lost its parent also comes here; clearing the saved handle stops the
    // next call from rebuilding again.
    placement.world = placement.local;
    placement.parent = {};
    placement.worldStale = false;
    ++placement.worldVersion;
  }
  return placement.world;
}

const glm::mat4& Node::CachedInverseWorld() const {
  const glm::mat4& matrix = CachedWorld();
  // The first CachedWorld raises worldVersion to 1, so the initial inverseVersion of 0 can't pass
  // for a made inverse.
  if (placement.inverseVersion != placement.worldVersion) {
    placement.inverseWorld = glm::inverse(matrix);
    placement.inverseVersion = placement.worldVersion;
  }
  return placement.inverseWorld;
}

glm::mat4 Node::LocalMatrix() const {
  RefreshLocal();
  return placement.local;
}

glm::mat4 Node::WorldMatrix() const { return CachedWorld(); }

std::uint64_t Node::WorldVersion() const {
  // Brings the cache up to date first, so the number reflects field changes made since the last
  // request.
  CachedWorld();
  return placement.worldVersion;
}

glm::vec3 Node::WorldPosition() const {
  const Node* up = Parent();
  return up ? glm::vec3(up->CachedWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

// Multiplies quaternions up the chain instead of reading the matrix, so scale can't distort the
// result. Nothing is cached, and the cost grows with depth.
glm::quat Node::WorldRotation() const {
  const Node* up = Parent();
  return up ? up->WorldRotation() * localRotation : localRotation;
}

// Multiplies axis by axis and leaves out the rotations between levels: 2 above 3 on x gives 6.
glm::vec3 Node::WorldScale() const {
  const Node* up = Parent();
  return up ? up->WorldScale() * localScale : localScale;
}

// Under a parent, its world matrix must be invertible, so no scale above this node may be zero.
void Node::SetWorldPosition(const glm::vec3& position) {
  const Node* up = Parent();
  localPosition = up ? glm::vec3(up->CachedInverseWorld() * glm::vec4(position, 1.0f)) : position;
}

void Node::SetWorldRotation(const glm::quat& rotation) {
  const Node* up = Parent();
  localRotation = up ? glm::inverse(up->WorldRotation()) * rotation : rotation;
}

glm::vec3 Node::Forward() const { return WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Node::Right() const { return WorldRotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Node::Up() const { return WorldRotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

Node* Node::Parent() const { return parent ? world->Get(parent) : nullptr; }

void Node::SetParent(Node* newParent, bool keepWorldPlacement) {
  // Starts at the new parent itself, so a node can't be put under itself either. A loop would make
  // every walk up the tree endless.
  for (const Node* up = newParent; up; up = up->Parent())
    if (up == this) {
      Log::Error("Node ", name, ": cannot become a child of its own descendant");
      return;
    }
  // Read before the links change, as afterwards these would be measured under the new parent.
  const glm::vec3 position = WorldPosition();
  const glm::quat rotation = WorldRotation();
  const glm::vec3 scale = WorldScale();
  if (Node* old = Parent()) std::erase(old->children, handle);
  parent = newParent ? newParent->handle : NodeHandle{};
  if (newParent) {
    newParent->children.push_back(handle);
    if (sceneId != newParent->sceneId) world->MoveToScene(*this, newParent->sceneId);
  }
  if (keepWorldPlacement) {
    SetWorldPosition(position);
    SetWorldRotation(rotation);
    const glm::vec3 parentScale = newParent ? newParent->WorldScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent of scale 2 becomes a local 3; the parent's scale must not
    // be zero on any axis.
    localScale = scale / parentScale;
  }
  RefreshActivity();
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return world->Get(children[index]);
}

// For "Panel/StartButton" the first pass steps to the child Panel and the second looks for
// StartButton in it. The first child of a matching name is taken, with no return to a later
// namesake. An empty path gives this node.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (current && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (int i = 0; i < current->ChildCount() && !next; ++i)
      if (const Node* child = current->Child(i); child && child->name == part) next = child;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

std::string Node::Path() const {
  const Node* up = Parent();
  return up ? up->Path() + "/" + name : name;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* node = this; node; node = node->Parent())
    if (!node->activeSelf) return false;
  return !destroyed;
}

void Node::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  RefreshActivity();
}

void Node::Attach(std::unique_ptr<Component> component, ComponentHooks hooks) {
  Component& added = *component;
  added.node = this;
  added.hooks = hooks;
  // Stored before any hook runs, so Awake can already find the component through its node.
  components.push_back(std::move(component));
  ++componentsVersion;
  world->Track(added);
  if (ActiveInHierarchy()) {
    added.awoken = true;
    added.Awake();
    // Awake may have disabled or destroyed the component or its node, so all three are tested
    // after it.
    if (added.enabled && !added.destroyed && !destroyed) {
      added.live = true;
      world->BecameLive(added);
      added.OnEnable();
    }
  }
}

void Node::RemoveComponent(Component& component) { world->DestroyComponent(component); }

// Hooks run only on a change: `awoken` limits Awake to once, and `live` pairs OnEnable with
// OnDisable. Both flags are set before the hook, so a refresh started inside it doesn't call it
// again.
void Node::RefreshActivity() {
  const bool active = ActiveInHierarchy();
  // Hooks may add components; walk by index so a growing list stays valid.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (component.destroyed) continue;
    if (active && !component.awoken) {
      component.awoken = true;
      component.Awake();
    }
    const bool live = active && component.enabled && !component.destroyed;
    if (live && !component.live) {
      component.live = true;
      world->BecameLive(component);
      component.OnEnable();
    } else if (!live && component.live) {
      component.live = false;
      world->StoppedLive(component);
      component.OnDisable();
    }
  }
  // Each child works out its own activity, so one switched off itself stays off when its parent
  // comes on.
  for (std::size_t i = 0; i < children.size(); ++i)
    if (Node* child = world->Get(children[i])) child->RefreshActivity();
}

}  // namespace orvik
