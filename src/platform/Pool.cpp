/*
 * Lends out nodes made by registered builders and takes them back for later use. Each node a pool
 * keeps has a record, found by its handle, with its template, its placement as built and whether
 * it is taken; waiting nodes are also listed in their template's free list. Spawn draws from that
 * list before it builds, Despawn puts nodes back, and Reserve fills it ahead of time. Nodes can be
 * destroyed without the pool being told, so handles are checked against the world before they are
 * used or counted.
 */
#include "platform/Pool.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Routine.h"
#include "platform/World.h"

namespace orvik {

Pool::Pool(World& owner, std::string poolName) : world(owner), name(std::move(poolName)) {}

// Instances point at their template. Templates are never removed and a map does not move its
// elements, so those pointers stay good.
void Pool::RegisterTemplate(std::string templateName, Builder build) {
  // Only the builder changes: returned instances of the old one stay available.
  templates[std::move(templateName)].build = std::move(build);
}

bool Pool::HasTemplate(std::string_view templateName) const { return templates.contains(templateName); }

Node* Pool::Spawn(std::string_view templateName, Node* parent) {
  const auto found = templates.find(templateName);
  if (found == templates.end() || !found->second.build) {
    Log::Error("Pool ", name, ": no template named ", templateName);
    return nullptr;
  }
  Node* node = Reuse(found->second);
  if (!node) node = Build(templateName, found->second);
  if (!node) return nullptr;
  // The record is there on both paths: Build has just added it, and Reuse returns only nodes that
  // were recorded when built.
  Instance& instance = instances.find(Key(node->Handle()))->second;
  // A node built ahead of need counts as built now: it steps where a new one would.
  if (instance.reserved) world.StepAsNew(*node);
  instance.reserved = false;
  instance.spawned = true;
  node->SetParent(parent);
  // The placement is written after SetParent, so it is relative to the new parent, and activation
  // comes last, when the node is fully in place.
  node->localPosition = instance.built.position;
  node->localRotation = instance.built.rotation;
  node->localScale = instance.built.scale;
  node->SetActive(true);
  return node;
}

// No record is made, so passing the copy to Despawn only logs a warning.
Node* Pool::MakeCopy(std::string_view templateName) {
  const auto found = templates.find(templateName);
  if (found == templates.end() || !found->second.build) {
    Log::Error("Pool ", name, ": no template named ", templateName);
    return nullptr;
  }
  return &found->second.build(world);
}

// The node returned last is taken first. Handles whose node has died are dropped on the way,
// together with their records.
Node* Pool::Reuse(Template& from) {
  while (!from.free.empty()) {
    const NodeHandle handle = from.free.back();
    from.free.pop_back();
    if (Node* node = world.Get(handle)) return node;
    instances.erase(Key(handle));
  }
  return nullptr;
}

Node* Pool::Build(std::string_view templateName, Template& from) {
  Node& node = from.build(world);
  const std::uint64_t key = Key(node.Handle());
  if (instances.contains(key)) {
    Log::Error("Pool ", name, ": template ", templateName, " gave a node the pool already holds");
    return nullptr;
  }
  // Building is the slow path anyway; drop what earlier scenes took with them.
  Forget();
  // The placement is noted now, before Spawn or Reserve gives the node another parent, because
  // each later Spawn restores it.
  instances.emplace(key, Instance{node.Handle(), &from, {node.localPosition, node.localRotation, node.localScale}, false});
  return &node;
}

void Pool::Forget() {
  std::erase_if(instances, [&](const auto& entry) { return !world.IsAlive(entry.second.handle); });
  for (auto& [templateName, from] : templates)
    std::erase_if(from.free, [&](NodeHandle handle) { return !world.IsAlive(handle); });
}

void Pool::Despawn(Node& node) {
  const auto found = instances.find(Key(node.Handle()));
  if (found == instances.end()) {
    Log::Warning("Pool ", name, ": ", node.Name(), " was not spawned by this pool");
    return;
  }
  Instance& instance = found->second;
  if (!instance.spawned) {
    // Taking it twice would hand the same node to two users.
    Log::Warning("Pool ", name, ": ", node.Name(), " was already returned");
    return;
  }
  // Cleared before the node is deactivated, so a second Despawn made during deactivation is turned
  // away above.
  instance.spawned = false;
  // Deactivating a node ends the routines of its components; a returned node carries none.
  StopRoutines(node);
  node.SetActive(false);
  node.SetParent(&Holder());
  instance.from->free.push_back(node.Handle());
}

int Pool::Reserve(std::string_view templateName, int count) {
  const auto found = templates.find(templateName);
  if (found == templates.end() || !found->second.build) {
    Log::Error("Pool ", name, ": no template named ", templateName, " to reserve");
    return 0;
  }
  Template& from = found->second;
  int built = 0;
  // Taken instances count too: with 3 in existence, a count of 8 builds 5 and a count of 2 builds
  // none.
  for (int have = InstanceCount(templateName); have < count; ++have, ++built) {
    Node* node = Build(templateName, from);
    if (!node) break;
    instances.find(Key(node->Handle()))->second.reserved = true;
    // A fresh node gets the same treatment as a returned one, since its builder may have left it
    // active with routines running.
    StopRoutines(*node);
    node->SetActive(false);
    node->SetParent(&Holder());
    from.free.push_back(node->Handle());
  }
  return built;
}

int Pool::InstanceCount(std::string_view templateName) const {
  const auto found = templates.find(templateName);
  if (found == templates.end()) return 0;
  const Template* from = &found->second;
  return static_cast<int>(std::count_if(instances.begin(), instances.end(), [&](const auto& entry) {
    return entry.second.from == from && world.IsAlive(entry.second.handle);
  }));
}

// Routines are stopped by node, so the whole subtree has to be walked.
void Pool::StopRoutines(const Node& node) {
  world.GetRoutines().StopAll(node.Handle());
  for (int i = 0; i < node.ChildCount(); ++i)
    if (const Node* child = node.Child(i)) StopRoutines(*child);
}

bool Pool::IsSpawned(const Node& node) const {
  const auto found = instances.find(Key(node.Handle()));
  return found != instances.end() && found->second.spawned && world.IsAlive(node.Handle());
}

int Pool::SpawnedCount() const {
  return static_cast<int>(std::count_if(instances.begin(), instances.end(), [&](const auto& entry) {
    return entry.second.spawned && world.IsAlive(entry.second.handle);
  }));
}

int Pool::DespawnedCount() const {
  int count = 0;
  for (const auto& [templateName, from] : templates)
    count += static_cast<int>(std::count_if(from.free.begin(), from.free.end(),
                                            [&](NodeHandle handle) { return world.IsAlive(handle); }));
  return count;
}

Node& Pool::Holder() {
  // Once the holder is destroyed its handle no longer resolves, and the search below starts over.
  if (Node* existing = world.Get(holder)) return *existing;
  Node* node = world.Find(name);
  // A node of this name that has a parent is passed over, and a new one is made instead.
  if (!node || node->Parent()) node = &world.CreateNode(name);
  holder = node->Handle();
  return *node;
}

Pools::Pools(World& owner) : world(owner) {}

Pools::~Pools() = default;

// Pools are never removed, so the reference holds as long as this object does.
Pool& Pools::Get(std::string_view name) {
  auto found = pools.find(name);
  if (found == pools.end())
    found = pools.emplace(std::string(name), std::make_unique<Pool>(world, std::string(name))).first;
  return *found->second;
}

bool Pools::Has(std::string_view name) const { return pools.contains(name); }

}  // namespace orvik
