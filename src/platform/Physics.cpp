/*
 * Keeps a list of enabled colliders for each world and answers ray casts, sphere queries and the
 * contact pass of each fixed step from it. Colliders enter and leave the list as they are enabled
 * and disabled, and turn their local shape and node matrix into a world-space sphere or oriented
 * box on request. Queries test the list directly. The contact pass copies it into entries, narrows
 * these to candidate pairs with a sweep per layer, runs the exact test, and calls back only for
 * pairs that were not touching a step earlier. It relies on list order being sequence order.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/SameBits.h"
#include "platform/World.h"

namespace orvik {
namespace {

// The enabled colliders of each world, in enabling order. The map is only ever looked up,
// never walked, so its pointer keys decide nothing.
std::map<const World*, std::vector<Collider*>>& Registries() {
  static std::map<const World*, std::vector<Collider*>> registries;
  return registries;
}

// One counter serves all worlds and starts at 1, so 0 marks a collider that was never enabled.
std::uint32_t NextSequence() {
  static std::uint32_t last = 0;
  return ++last;
}

// Null when the world has no list yet. OnDisable erases a list that becomes empty, so the pointer
// is good only while no collider is enabled or disabled; callers use it for one walk and drop it.
const std::vector<Collider*>* EnabledColliders(const World& world) {
  const auto& registries = Registries();
  const auto found = registries.find(&world);
  return found == registries.end() ? nullptr : &found->second;
}

// The range check comes first because shifting by a negative count or by 32 and more is undefined.
// A collider on such a layer is found by no query, not even with kAll.
bool OnMask(const Collider& collider, std::uint32_t mask) {
  const int layer = collider.GetNode().layer;
  return layer >= 0 && layer < 32 && (mask & PhysicsLayers::Mask(layer)) != 0;
}

// The point of a box nearest to `point`.
glm::vec3 ClosestOnBox(const PhysicsShape& box, const glm::vec3& point) {
  const glm::vec3 d = point - box.center;
  glm::vec3 closest = box.center;
  // Along each box axis the offset is limited to the half extent: with half 1, an offset of 3
  // becomes 1 and one of 0.4 stays. A point inside the box therefore comes back as itself. The
  // clamp needs half extents that are not negative.
  for (int i = 0; i < 3; ++i)
    closest += std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]) * box.axis[i];
  return closest;
}

// Squared lengths spare a root. Exact touching counts, and a centre inside the box gives distance
// 0, which touches at any radius.
bool SphereTouchesBox(const PhysicsShape& sphere, const PhysicsShape& box) {
  const glm::vec3 d = sphere.center - ClosestOnBox(box, sphere.center);
  return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

// Separating-axis test of two oriented boxes: the three face axes of each and the nine edge
// cross products. The small slack keeps near-parallel edges from giving false separations.
bool BoxesTouch(const PhysicsShape& a, const PhysicsShape& b) {
  constexpr float kSlack = 1e-6f;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // These are b's axes written in a's frame; with t, the centre offset in that same frame,
      // every later test is plain arithmetic on the two tables.
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + kSlack;
    }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    // The reach of b along this axis of a. Two aligned boxes of half 1 with centres 3 apart give 3
    // > 1 + 1, so they are separate.
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::fabs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    // The axis is the cross product of a's edge i and b's edge j. It is perpendicular to both, so
    // only the other two extents of each box add to the reach. It is not normalised: both sides of
    // the comparison scale with its length.
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tij) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

// The match is exact, including case. Callers must check for -1 before passing the result to Mask,
// where it would be an invalid shift.
int PhysicsLayers::NameToLayer(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{{
      {"Default", Default},
      {"IgnoreRaycast", IgnoreRaycast},
      {"UI", UI},
      {"ItemCar", ItemCar},
      {"Item", Item},
  }};
  for (const auto& [layerName, layer] : kLayers)
    if (layerName == name) return layer;
  Log::Warning("Physics: no layer named \"", name, "\"");
  return -1;
}

bool PhysicsShape::Overlaps(const PhysicsShape& other) const {
  const glm::vec3 d = other.center - center;
  const float reach = radius + other.radius;
  // For two spheres this test is already the exact answer. For boxes it is a cheap rejection that
  // holds only because WorldShape stores the bounding radius in `radius`.
  if (glm::dot(d, d) > reach * reach) return false;
  if (kind == Kind::Sphere && other.kind == Kind::Sphere) return true;
  if (kind == Kind::Sphere) return SphereTouchesBox(*this, other);
  if (other.kind == Kind::Sphere) return SphereTouchesBox(other, *this);
  return BoxesTouch(*this, other);
}

// Both comparisons are strict, so a point on the surface is outside. A ray that starts there and
// heads inward can still hit, at distance 0.
bool PhysicsShape::Contains(const glm::vec3& point) const {
  const glm::vec3 d = point - center;
  if (kind == Kind::Sphere) return glm::dot(d, d) < radius * radius;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(glm::dot(d, axis[i])) >= half[i]) return false;
  return true;
}

float PhysicsShape::RayEnter(const glm::vec3& origin, const glm::vec3& direction,
                             float maxDistance) const {
  if (Contains(origin)) return -1.0f;
  const glm::vec3 toOrigin = origin - center;
  if (kind == Kind::Sphere) {
    // With a unit direction the hit distances solve t² + 2bt + c = 0, and the smaller root is the
    // entry. Starting 5 in front of the centre of a sphere of radius 1 gives b = -5, c = 24, disc
    // = 1 and an entry at 4. A sphere behind the origin gives a negative root and is a miss.
    const float b = glm::dot(toOrigin, direction);
    const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    const float enter = -b - std::sqrt(disc);
    return enter >= 0.0f && enter <= maxDistance ? enter : -1.0f;
  }
  // The ray is inside the box where its stretches between all three pairs of faces overlap.
  // Starting at 0 rules out boxes behind the origin, and ending at maxDistance rules out those too
  // far away.
  float enter = 0.0f, leave = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(toOrigin, axis[i]);
    const float dir = glm::dot(direction, axis[i]);
    // A ray parallel to a pair of faces never crosses them, and dividing by its near-zero slope
    // would be meaningless. It misses if it runs outside them; otherwise this axis sets no limit.
    if (std::fabs(dir) < 1e-12f) {
      if (std::fabs(o) > half[i]) return -1.0f;
      continue;
    }
    // From 5 before the centre of a box of half 1, heading towards it, this gives 4 and 6. A
    // negative slope yields them the other way round, hence the swap.
    float t0 = (-half[i] - o) / dir, t1 = (half[i] - o) / dir;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return -1.0f;
  }
  return enter;
}

// The newest sequence number goes to the end of the list, which keeps each list ascending. The
// contact pass depends on this for its sorted keys.
void Collider::OnEnable() {
  sequence = NextSequence();
  Registries()[&GetWorld()].push_back(this);
}

void Collider::OnDisable() {
  auto& registries = Registries();
  const auto found = registries.find(&GetWorld());
  if (found == registries.end()) return;
  // Erasing closes the gap without reordering the rest, so the list stays in sequence order.
  std::erase(found->second, this);
  if (found->second.empty()) registries.erase(found);
}

PhysicsShape Collider::WorldShape() const {
  // Size, radius and centre are plain public fields with no setter to report a change, so the
  // local shape is made anew and compared on each call.
  PhysicsShape shape = LocalShape();
  const std::uint64_t version = GetNode().WorldVersion();
  if (version == cache.worldVersion && shape.kind == cache.local.kind && SameBits(shape.half, cache.local.half) &&
      SameBits(shape.radius, cache.local.radius) && SameBits(center, cache.center))
    return cache.world;
  cache.local = shape;
  cache.center = center;
  cache.worldVersion = version;
  const glm::mat4 matrix = GetNode().WorldMatrix();
  shape.center = glm::vec3(matrix * glm::vec4(center, 1.0f));
  float largestScale = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // The first three matrix columns are the node's axes in world space, their lengths the scales.
    // A column (0, 2, 0) gives scale 2 and axis (0, 1, 0), and a half extent of 0.5 becomes 1. At
    // scale 0 the default axis stays, which avoids a division by zero.
    const glm::vec3 column(matrix[i]);
    const float scale = glm::length(column);
    largestScale = std::max(largestScale, scale);
    if (scale > 0.0f) shape.axis[i] = column / scale;
    shape.half[i] *= scale;
  }
  // A sphere stays a sphere under uneven scale and takes the largest: radius 0.5 at scale (1, 3,
  // 2) becomes 1.5. A box gets its half diagonal: half extents (1, 2, 2) give 3.
  shape.radius = shape.kind == PhysicsShape::Kind::Sphere ? shape.radius * largestScale
                                                          : glm::length(shape.half);
  cache.world = shape;
  return shape;
}

PhysicsShape BoxCollider::LocalShape() const {
  PhysicsShape shape;
  shape.kind = PhysicsShape::Kind::Box;
  // A negative size would make negative half extents, which the clamp and the overlap tests cannot
  // take.
  shape.half = glm::abs(size) * 0.5f;
  return shape;
}

PhysicsShape SphereCollider::LocalShape() const {
  PhysicsShape shape;
  shape.kind = PhysicsShape::Kind::Sphere;
  shape.radius = std::fabs(radius);
  return shape;
}

bool Physics::Raycast(World& world, const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance, std::uint32_t layerMask, RaycastHit* hit) {
  const std::vector<Collider*>* colliders = EnabledColliders(world);
  const float length = glm::length(direction);
  if (!colliders || length <= 0.0f || maxDistance <= 0.0f) return false;
  // Normalising makes maxDistance and the reported distance world units, whatever length the
  // caller's direction has.
  const glm::vec3 unit = direction / length;
  const World::StillPlacements still(world);
  Collider* nearest = nullptr;
  float nearestDistance = maxDistance;
  for (Collider* collider : *colliders) {
    if (!OnMask(*collider, layerMask)) continue;
    // The best distance so far is the limit for the next volume, so anything farther away is
    // already a miss here.
    const float enter = collider->WorldShape().RayEnter(origin, unit, nearestDistance);
    // A first hit at exactly maxDistance is accepted because nothing is held yet. After that an
    // equal distance is refused, which leaves the hit with the collider enabled earlier.
    if (enter < 0.0f || (nearest && enter >= nearestDistance)) continue;
    nearest = collider;
    nearestDistance = enter;
  }
  if (!nearest) return false;
  if (hit) *hit = RaycastHit{nearest, origin + unit * nearestDistance, nearestDistance};
  return true;
}

int Physics::OverlapSphere(World& world, const glm::vec3& center, float radius,
                           std::vector<Collider*>& out, std::uint32_t layerMask) {
  out.clear();
  const std::vector<Collider*>* colliders = EnabledColliders(world);
  if (!colliders) return 0;
  // A default shape is a sphere, so centre and radius are all the probe needs.
  PhysicsShape probe;
  probe.center = center;
  probe.radius = std::fabs(radius);
  const World::StillPlacements still(world);
  for (Collider* collider : *colliders)
    if (OnMask(*collider, layerMask) && probe.Overlaps(collider->WorldShape()))
      out.push_back(collider);
  return static_cast<int>(out.size());
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b) {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
    Log::Warning("PhysicsWorld: no layers ", a, " and ", b);
    return;
  }
  // Both directions are stored so that Ignores gives the same answer in either order. For layers 8
  // and 9, bit 9 is set in ignored[8] and bit 8 in ignored[9].
  ignored[a] |= 1u << b;
  ignored[b] |= 1u << a;
}

int PhysicsWorld::SweepAxis() const {
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Entry& entry : entries) {
    low = glm::min(low, entry.shape.center);
    high = glm::max(high, entry.shape.center);
  }
  const glm::vec3 spread = high - low;
  // Ties go to x, then y. With no entries the three spreads are equal and x is taken.
  return spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
}

void PhysicsWorld::AddCandidate(std::uint32_t first, std::uint32_t second) {
  // With the smaller index in the high half, sorting the packed numbers sorts pairs by first and
  // then second entry: 5 and 2 are stored as 2 << 32 | 5.
  const std::uint32_t i = std::min(first, second), j = std::max(first, second);
  const Entry& a = entries[i];
  const Entry& b = entries[j];
  if (a.node == b.node || (!a.isTrigger && !b.isTrigger)) return;
  candidates.push_back(static_cast<std::uint64_t>(i) << 32 | j);
}

void PhysicsWorld::SweepWithin(std::size_t begin, std::size_t end) {
  // The range must be a single layer's run, sorted by low end. The first span that starts past
  // this one's high end stops the inner loop, since all later ones start no earlier.
  for (std::size_t k = begin; k < end; ++k)
    for (std::size_t m = k + 1; m < end && spans[m].low <= spans[k].high; ++m)
      AddCandidate(spans[k].entry, spans[m].entry);
}

void PhysicsWorld::SweepAcross(std::size_t aBegin, std::size_t aEnd, std::size_t bBegin, std::size_t bEnd) {
  // Both runs in one walk by their low ends; each span meets the other run's spans that
  // start after it and before its high end, so every pair is met once.
  std::size_t a = aBegin, b = bBegin;
  while (a < aEnd && b < bEnd) {
    if (spans[a].low <= spans[b].low) {
      for (std::size_t m = b; m < bEnd && spans[m].low <= spans[a].high; ++m) AddCandidate(spans[a].entry, spans[m].entry);
      ++a;
    } else {
      for (std::size_t m = a; m < aEnd && spans[m].low <= spans[b].high; ++m) AddCandidate(spans[b].entry, spans[m].entry);
      ++b;
    }
  }
}

void PhysicsWorld::FindCandidates() {
  // Sort and sweep along the axis the volumes spread most on: only volumes whose bounding
  // spheres share a stretch of that axis can touch. The stretches are widened a little so
  // that rounding can never drop a pair the exact test would keep. Each layer is swept on
  // its own and against the layers it meets, so coins, which never meet each other, cost
  // nothing among themselves.
  const int axis = SweepAxis();
  const auto spanOf = [&](std::uint32_t i) {
    const PhysicsShape& shape = entries[i].shape;
    const float at = shape.center[axis];
    // The margin grows with the coordinate because float rounding does too. At 100 with radius 1
    // the reach is 1 + 0.0101 + 0.0001 = 1.0102.
    const float reach = shape.radius + (std::fabs(at) + shape.radius) * 1e-4f + 1e-4f;
    return Span{at - reach, at + reach, i, entries[i].layer};
  };
  const auto before = [](const Span& a, const Span& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.low != b.low) return a.low < b.low;
    return a.entry < b.entry;
  };
  // Volumes move little from one step to the next: while the same ones are enabled and the
  // axis holds, last step's order is nearly this one's and sorting it again costs a pass. The
  // order is total, so how it is reached changes nothing.
  bool same = axis == sortedAxis && sortedSequences.size() == entries.size();
  // Equal counts are not enough: one collider may have gone while another came. Matching sequences
  // also mean that the entry indices kept in the spans still point at the same colliders.
  for (std::size_t i = 0; same && i < entries.size(); ++i) same = entries[i].sequence == sortedSequences[i];
  if (same) {
    for (Span& span : spans) span = spanOf(span.entry);
    // Nearly sorted: insertion, with a budget of moves past which a full sort is cheaper.
    std::size_t budget = 2 * spans.size() + 16;
    for (std::size_t k = 1; k < spans.size() && budget > 0; ++k) {
      const Span moving = spans[k];
      std::size_t j = k;
      for (; j > 0 && budget > 0 && before(moving, spans[j - 1]); --j, --budget) spans[j] = spans[j - 1];
      // This also runs when the budget ends mid-shift, so the span in hand is put down and none is
      // lost before the full sort.
      spans[j] = moving;
    }
    if (budget == 0) std::sort(spans.begin(), spans.end(), before);
  } else {
    spans.clear();
    sortedSequences.clear();
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
      spans.push_back(spanOf(i));
      sortedSequences.push_back(entries[i].sequence);
    }
    std::sort(spans.begin(), spans.end(), before);
    sortedAxis = axis;
  }
  runs.clear();
  // Run r covers runs[r] up to runs[r + 1]. Layers 0, 0, 9 give 0, 2, 3; without spans only the
  // end is stored and the loops below do nothing.
  for (std::size_t k = 0; k < spans.size(); ++k)
    if (k == 0 || spans[k].layer != spans[k - 1].layer) runs.push_back(k);
  runs.push_back(spans.size());

  candidates.clear();
  for (std::size_t r = 0; r + 1 < runs.size(); ++r)
    for (std::size_t q = r; q + 1 < runs.size(); ++q) {
      if (Ignores(spans[runs[r]].layer, spans[runs[q]].layer)) continue;
      if (q == r)
        SweepWithin(runs[r], runs[r + 1]);
      else
        SweepAcross(runs[r], runs[r + 1], runs[q], runs[q + 1]);
    }
  // Back into enabling order, the order the contacts are told in.
  std::sort(candidates.begin(), candidates.end());
}

void PhysicsWorld::ReserveForAll() {
  World& world = GetWorld();
  std::vector<Collider*> all;
  world.ForEachRoot([&](const Node& root) { root.GetComponentsInChildren(all, true); });
  std::size_t onLayer[kLayers] = {};
  std::size_t elsewhere = 0;
  for (const Collider* collider : all) {
    const int layer = collider->GetNode().layer;
    if (layer >= 0 && layer < kLayers)
      ++onLayer[layer];
    else
      ++elsewhere;
  }
  // Pairs within a layer, across two layers, and with volumes on layers no mask names.
  std::size_t pairs = elsewhere * all.size();
  // A layer with n colliders has n(n - 1) / 2 pairs, so 5 give 10. Subtracting the comparison
  // instead of 1 keeps an empty layer from wrapping the unsigned count.
  for (int a = 0; a < kLayers; ++a)
    for (int b = a; b < kLayers; ++b)
      if (!Ignores(a, b)) pairs += a == b ? onLayer[a] * (onLayer[a] - (onLayer[a] > 0)) / 2 : onLayer[a] * onLayer[b];
  entries.reserve(all.size());
  spans.reserve(all.size());
  sortedSequences.reserve(all.size());
  runs.reserve(kLayers + 2);
  candidates.reserve(pairs);
  current.reserve(pairs);
  previous.reserve(pairs);
  enters.reserve(pairs);
  Registries()[&world].reserve(all.size());
}

void PhysicsWorld::FixedUpdate() {
  World& world = GetWorld();
  entries.clear();
  if (const std::vector<Collider*>* colliders = EnabledColliders(world)) {
    const World::StillPlacements still(world);
    for (const Collider* collider : *colliders)
      entries.push_back(Entry{collider->WorldShape(), collider->GetNode().Handle(),
                              collider->Sequence(), collider->GetNode().layer, collider->isTrigger});
  }
  FindCandidates();

  // Enabling order is sequence order, so the keys come out sorted.
  current.clear();
  enters.clear();
  // Keys of this step and the last are both ascending, so each search can go on from where the
  // previous one ended.
  auto seen = previous.begin();
  for (const std::uint64_t candidate : candidates) {
    const Entry& a = entries[candidate >> 32];
    const Entry& b = entries[candidate & 0xffffffffu];
    if (!a.shape.Overlaps(b.shape)) continue;
    // Keys use sequences because entry indices shift when a collider is disabled. A collider that
    // is enabled again has a new sequence, so a pair that still touches is reported anew.
    const std::uint64_t key = static_cast<std::uint64_t>(a.sequence) << 32 | b.sequence;
    current.push_back(key);
    seen = std::lower_bound(seen, previous.end(), key);
    if (seen == previous.end() || *seen != key) enters.push_back(Enter{a.node, b.node});
  }
  // Swapped before the callbacks, so ContactCount already tells this step's pairs while they run.
  std::swap(current, previous);

  for (const Enter& enter : enters) {
    const NodeHandle sides[2][2] = {{enter.a, enter.b}, {enter.b, enter.a}};
    for (const auto& side : sides) {
      // Handles are looked up again for each side because the callbacks just made may have
      // destroyed or disabled either node. The break then drops the rest of the pair.
      Node* self = world.Get(side[0]);
      Node* other = world.Get(side[1]);
      if (!self || !other || !self->ActiveInHierarchy() || !other->ActiveInHierarchy()) break;
      // The size is read again each round, since a callback may change the node's component list.
      for (std::size_t k = 0; k < self->Components().size(); ++k) {
        Component& component = *self->Components()[k];
        if (component.IsActiveAndEnabled()) component.OnTriggerEnter(*other);
      }
    }
  }
}

}  // namespace orvik
