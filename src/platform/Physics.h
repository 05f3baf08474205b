#pragma once
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"

namespace orvik {

class World;

// Named layers a collider's node can be on (Node::layer) and the masks queries take.
namespace PhysicsLayers {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int UI = 5;
constexpr int ItemCar = 8;
constexpr int Item = 9;

constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
constexpr std::uint32_t kAll = ~0u;
// What a query checks when it is not told: everything but "IgnoreRaycast".
constexpr std::uint32_t kDefaultRaycastLayers = ~Mask(IgnoreRaycast);

// The layer of a name ("ItemCar"), or -1 with a log line for a name that is no layer.
int NameToLayer(std::string_view name);
}  // namespace PhysicsLayers

// A volume in world space, taken from a collider and its node's placement.
struct PhysicsShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Sphere;
  glm::vec3 center{0.0f};
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of a box
  glm::vec3 half{0.0f};                                   // half extents of a box
  float radius = 0.0f;  // a sphere's radius; a box's bounding radius

  bool Overlaps(const PhysicsShape& other) const;
  bool Contains(const glm::vec3& point) const;
  // Distance along a unit direction at which the ray enters the volume, or a negative number
  // when it misses within maxDistance. A ray that starts inside never hits it.
  float RayEnter(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;
};

// A volume on a node. There is no collision response: the track holds the cars, and volumes
// only report contacts (triggers) and answer queries. Enabled colliders are kept in the order
// they were enabled, and every contact and query walks them in that order.
class Collider : public Component {
 public:
  bool isTrigger = true;
  glm::vec3 center{0.0f};  // in the node's local space

  void OnEnable() override;
  void OnDisable() override;

  PhysicsShape WorldShape() const;
  // Order of enabling; a collider enabled again takes a new one.
  std::uint32_t Sequence() const { return sequence; }

 protected:
  virtual PhysicsShape LocalShape() const = 0;

 private:
  std::uint32_t sequence = 0;
  // The last world shape and what it was made from: most volumes hold still, and the contact
  // pass and every ray cast ask for all of them.
  struct ShapeCache {
    PhysicsShape local;
    glm::vec3 center{0.0f};
    std::uint64_t worldVersion = 0;
    PhysicsShape world;
  };
  mutable ShapeCache cache;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

 protected:
  PhysicsShape LocalShape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  PhysicsShape LocalShape() const override;
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

// Queries over the enabled colliders of a world. Nodes that are inactive have no enabled
// colliders, so they are never found.
namespace Physics {
// The nearest volume on a layer of the mask that the ray enters within maxDistance (the
// direction need not be unit length). Equal distances go to the collider enabled first.
bool Raycast(World& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             std::uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
             RaycastHit* hit = nullptr);
// Fills `out` (cleared first) with the colliders on a layer of the mask that touch the sphere,
// in enabling order; returns how many.
int OverlapSphere(World& world, const glm::vec3& center, float radius, std::vector<Collider*>& out,
                  std::uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers);
}  // namespace Physics

// The contact pass of a world: once per fixed step, after every other component's FixedUpdate
// (its phase is the largest there is), it finds the pairs of volumes that touch now and did
// not touch in the previous step, at least one of them a trigger, and calls OnTriggerEnter on
// the enabled components of both nodes, each told the other's node. Pairs are reported in
// enabling order; a node disabled or destroyed by an earlier callback of the same pass gets no
// further ones. Two colliders on one node never meet. One per world, on a node that lives as
// long as the race does; the buffers it keeps are reused, so a steady race allocates nothing.
class PhysicsWorld : public Component {
 public:
  int FixedPhase() const override { return std::numeric_limits<int>::max(); }
  void FixedUpdate() override;

  // The pairs touching after the last pass.
  std::size_t ContactCount() const { return previous.size(); }
  // Volumes on these two layers (or both on the one) never meet: they are not even tested,
  // so a scene full of things that only cars can touch stays cheap.
  void IgnoreLayerCollision(int a, int b);
  // Room for every collider the world holds now, enabled or not, and for every pair of them
  // on layers that meet: a scene that has built all it can hold calls this while it loads, and
  // the contact pass never grows a list after.
  void ReserveForAll();

 private:
  struct Entry {
    PhysicsShape shape;
    NodeHandle node;
    std::uint32_t sequence;
    int layer;
    bool isTrigger;
  };
  // The stretch of the sweep axis an entry's volume can reach.
  struct Span {
    float low, high;
    std::uint32_t entry;
    int layer;
  };
  static constexpr int kLayers = 32;
  // Bit j of ignored[i]: layers i and j never meet.
  std::uint32_t ignored[kLayers] = {};
  bool Ignores(int a, int b) const {
    return a >= 0 && a < kLayers && b >= 0 && b < kLayers && (ignored[a] >> b & 1u);
  }
  struct Enter {
    NodeHandle a, b;
  };

  int SweepAxis() const;
  // The pairs that may touch, as entry indices (first << 32 | second), in enabling order.
  void FindCandidates();
  void SweepWithin(std::size_t begin, std::size_t end);
  void SweepAcross(std::size_t aBegin, std::size_t aEnd, std::size_t bBegin, std::size_t bEnd);
  void AddCandidate(std::uint32_t first, std::uint32_t second);

  std::vector<Entry> entries;
  std::vector<Span> spans;  // sorted; kept for the next step, which starts from their order
  std::vector<std::uint32_t> sortedSequences;  // the entries `spans` was made from, by sequence
  int sortedAxis = -1;
  std::vector<std::size_t> runs;  // where each layer's spans begin, and the end
  std::vector<std::uint64_t> candidates;
  std::vector<std::uint64_t> current, previous;
  std::vector<Enter> enters;
};

}  // namespace orvik
