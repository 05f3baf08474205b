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
#include "platform/World.h"

namespace orvik {
namespace {

// The enabled colliders of each world, in enabling order. The map is only ever looked up,
// never walked, so its pointer keys decide nothing.
std::map<const World*, std::vector<Collider*>>& Registries() {
  static std::map<const World*, std::vector<Collider*>> registries;
  return registries;
}

std::uint32_t NextSequence() {
  static std::uint32_t last = 0;
  return ++last;
}

const std::vector<Collider*>* EnabledColliders(const World& world) {
  const auto& registries = Registries();
  const auto found = registries.find(&world);
  return found == registries.end() ? nullptr : &found->second;
}

bool OnMask(const Collider& collider, std::uint32_t mask) {
  const int layer = collider.GetNode().layer;
  return layer >= 0 && layer < 32 && (mask & PhysicsLayers::Mask(layer)) != 0;
}

// The point of a box nearest to `point`.
glm::vec3 ClosestOnBox(const PhysicsShape& box, const glm::vec3& point) {
  const glm::vec3 d = point - box.center;
  glm::vec3 closest = box.center;
  for (int i = 0; i < 3; ++i)
    closest += std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]) * box.axis[i];
  return closest;
}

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
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + kSlack;
    }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::fabs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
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
  if (glm::dot(d, d) > reach * reach) return false;
  if (kind == Kind::Sphere && other.kind == Kind::Sphere) return true;
  if (kind == Kind::Sphere) return SphereTouchesBox(*this, other);
  if (other.kind == Kind::Sphere) return SphereTouchesBox(other, *this);
  return BoxesTouch(*this, other);
}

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
    const float b = glm::dot(toOrigin, direction);
    const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    const float enter = -b - std::sqrt(disc);
    return enter >= 0.0f && enter <= maxDistance ? enter : -1.0f;
  }
  float enter = 0.0f, leave = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(toOrigin, axis[i]);
    const float dir = glm::dot(direction, axis[i]);
    if (std::fabs(dir) < 1e-12f) {
      if (std::fabs(o) > half[i]) return -1.0f;
      continue;
    }
    float t0 = (-half[i] - o) / dir, t1 = (half[i] - o) / dir;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return -1.0f;
  }
  return enter;
}

void Collider::OnEnable() {
  sequence = NextSequence();
  Registries()[&GetWorld()].push_back(this);
}

void Collider::OnDisable() {
  auto& registries = Registries();
  const auto found = registries.find(&GetWorld());
  if (found == registries.end()) return;
  std::erase(found->second, this);
  if (found->second.empty()) registries.erase(found);
}

PhysicsShape Collider::WorldShape() const {
  PhysicsShape shape = LocalShape();
  const glm::mat4 matrix = GetNode().WorldMatrix();
  shape.center = glm::vec3(matrix * glm::vec4(center, 1.0f));
  float largestScale = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 column(matrix[i]);
    const float scale = glm::length(column);
    largestScale = std::max(largestScale, scale);
    if (scale > 0.0f) shape.axis[i] = column / scale;
    shape.half[i] *= scale;
  }
  shape.radius = shape.kind == PhysicsShape::Kind::Sphere ? shape.radius * largestScale
                                                          : glm::length(shape.half);
  return shape;
}

PhysicsShape BoxCollider::LocalShape() const {
  PhysicsShape shape;
  shape.kind = PhysicsShape::Kind::Box;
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
  const glm::vec3 unit = direction / length;
  Collider* nearest = nullptr;
  float nearestDistance = maxDistance;
  for (Collider* collider : *colliders) {
    if (!OnMask(*collider, layerMask)) continue;
    const float enter = collider->WorldShape().RayEnter(origin, unit, nearestDistance);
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
  PhysicsShape probe;
  probe.center = center;
  probe.radius = std::fabs(radius);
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
  ignored[a] |= 1u << b;
  ignored[b] |= 1u << a;
}

void PhysicsWorld::FixedUpdate() {
  World& world = GetWorld();
  entries.clear();
  if (const std::vector<Collider*>* colliders = EnabledColliders(world))
    for (const Collider* collider : *colliders)
      entries.push_back(Entry{collider->WorldShape(), collider->GetNode().Handle(),
                              collider->Sequence(), collider->GetNode().layer, collider->isTrigger});

  // Enabling order is sequence order, so the keys come out sorted.
  current.clear();
  enters.clear();
  auto seen = previous.begin();
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& a = entries[i];
      const Entry& b = entries[j];
      if (a.node == b.node || (!a.isTrigger && !b.isTrigger) || Ignores(a.layer, b.layer)) continue;
      if (!a.shape.Overlaps(b.shape)) continue;
      const std::uint64_t key = static_cast<std::uint64_t>(a.sequence) << 32 | b.sequence;
      current.push_back(key);
      seen = std::lower_bound(seen, previous.end(), key);
      if (seen == previous.end() || *seen != key) enters.push_back(Enter{a.node, b.node});
    }
  std::swap(current, previous);

  for (const Enter& enter : enters) {
    const NodeHandle sides[2][2] = {{enter.a, enter.b}, {enter.b, enter.a}};
    for (const auto& side : sides) {
      Node* self = world.Get(side[0]);
      Node* other = world.Get(side[1]);
      if (!self || !other || !self->ActiveInHierarchy() || !other->ActiveInHierarchy()) break;
      for (std::size_t k = 0; k < self->Components().size(); ++k) {
        Component& component = *self->Components()[k];
        if (component.IsActiveAndEnabled()) component.OnTriggerEnter(*other);
      }
    }
  }
}

}  // namespace orvik
