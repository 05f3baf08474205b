/*
 * Builds low-poly meshes one flat face at a time: a shape works out its corners and AddFace places
 * them, derives the normal and appends the result to `mesh`. Faces share no vertices, which keeps
 * their edges sharp. The four vertex arrays grow in step, and the indices point into them. Corner
 * order decides which way a face looks, so a shape must list its corners so that cross(b - a, c -
 * a) points outward.
 */
#include "platform/MeshBuilder.h"

#include <cmath>

namespace orvik {
namespace {
constexpr float kTau = 6.28318530718f;
}

// Takes three or four corners, as `placed` holds no more, of a flat convex face.
void MeshBuilder::AddFace(const glm::vec3* corners, int count, Color color, const glm::mat4& transform) {
  glm::vec3 placed[4];
  for (int i = 0; i < count; ++i) placed[i] = glm::vec3(transform * glm::vec4(corners[i], 1.0f));
  // Taken from the placed corners, so an uneven scale in `transform` still gives a normal square
  // to the face.
  glm::vec3 normal = glm::cross(placed[1] - placed[0], placed[2] - placed[0]);
  const float length = glm::length(normal);
  // A face of no area has no direction; it gets an upward normal instead of a division by zero.
  normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int i = 0; i < count; ++i) {
    mesh.positions.push_back(placed[i]);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    mesh.uvs.emplace_back(0.0f, 0.0f);
  }
  // A fan around the first corner: a quad whose first vertex is 8 gives 8, 9, 10 and 8, 10, 11.
  for (int i = 1; i + 1 < count; ++i) {
    mesh.indices.push_back(first);
    mesh.indices.push_back(first + i);
    mesh.indices.push_back(first + i + 1);
  }
}

void MeshBuilder::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color) {
  const glm::vec3 corners[4] = {a, b, c, d};
  AddFace(corners, 4, color, glm::mat4(1.0f));
}

// Counts three vertices a triangle, as none are shared between faces. A quad needs only four for
// its two triangles, so it fits as well.
void MeshBuilder::ReserveTriangles(std::size_t count) {
  const std::size_t corners = mesh.positions.size() + 3 * count;
  mesh.positions.reserve(corners);
  mesh.normals.reserve(corners);
  mesh.colors.reserve(corners);
  mesh.uvs.reserve(corners);
  mesh.indices.reserve(mesh.indices.size() + 3 * count);
}

void MeshBuilder::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color) {
  const glm::vec3 corners[3] = {a, b, c};
  AddFace(corners, 3, color, glm::mat4(1.0f));
}

// `size` is the full extent, halved here. Corners 0 to 3 lie on the -Z side and 4 to 7 on the +Z
// side, which is what the face table indexes.
void MeshBuilder::AddBox(glm::vec3 centre, glm::vec3 size, Color color, const glm::mat4& transform) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 p[8] = {
      centre + glm::vec3(-h.x, -h.y, -h.z), centre + glm::vec3(h.x, -h.y, -h.z),
      centre + glm::vec3(h.x, h.y, -h.z),   centre + glm::vec3(-h.x, h.y, -h.z),
      centre + glm::vec3(-h.x, -h.y, h.z),  centre + glm::vec3(h.x, -h.y, h.z),
      centre + glm::vec3(h.x, h.y, h.z),    centre + glm::vec3(-h.x, h.y, h.z),
  };
  // Each face listed so that cross(b - a, c - a) points out of the box.
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                           {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
  for (const auto& face : faces) {
    const glm::vec3 corners[4] = {p[face[0]], p[face[1]], p[face[2]], p[face[3]]};
    AddFace(corners, 4, color, transform);
  }
}

// Each side adds a quad and two cap triangles: 6 sides make 24 triangles on 60 vertices.
void MeshBuilder::AddCylinder(glm::vec3 base, float radius, float height, int sides, Color color,
                              const glm::mat4& transform) {
  const glm::vec3 top = base + glm::vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    // One side's a1 comes from the same expression as the next side's a0, so neighbouring edges
    // meet without a gap.
    const float a0 = kTau * i / sides, a1 = kTau * (i + 1) / sides;
    const glm::vec3 r0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
    const glm::vec3 r1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    const glm::vec3 side[4] = {base + r0, top + r0, top + r1, base + r1};
    AddFace(side, 4, color, transform);
    // The rim points run the opposite way to those of the bottom, so this cap faces up and that
    // one down.
    const glm::vec3 cap[3] = {top, top + r1, top + r0};
    AddFace(cap, 3, color, transform);
    const glm::vec3 bottom[3] = {base, base + r0, base + r1};
    AddFace(bottom, 3, color, transform);
  }
}

void MeshBuilder::AddCone(glm::vec3 base, float radius, float height, int sides, Color color,
                          const glm::mat4& transform) {
  const glm::vec3 tip = base + glm::vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * i / sides, a1 = kTau * (i + 1) / sides;
    const glm::vec3 r0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
    const glm::vec3 r1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    const glm::vec3 side[3] = {base + r0, tip, base + r1};
    AddFace(side, 3, color, transform);
    const glm::vec3 bottom[3] = {base, base + r0, base + r1};
    AddFace(bottom, 3, color, transform);
  }
}

// Bands run from the +Y pole down. With 4 rings and 6 segments the two pole bands give 12
// triangles and the two middle bands 24. Fewer than two rings enclose no volume.
void MeshBuilder::AddBall(glm::vec3 centre, float radius, int rings, int segments, Color color,
                          const glm::mat4& transform) {
  auto point = [&](int ring, int segment) {
    const float polar = 3.14159265f * ring / rings;
    const float around = kTau * segment / segments;
    return centre + radius * glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                                       std::sin(polar) * std::sin(around));
  };
  for (int ring = 0; ring < rings; ++ring)
    for (int segment = 0; segment < segments; ++segment) {
      const glm::vec3 a = point(ring, segment), b = point(ring, segment + 1);
      const glm::vec3 c = point(ring + 1, segment + 1), d = point(ring + 1, segment);
      // The poles collapse one edge of the band into a point: those bands are triangles.
      if (ring == 0) {
        // Here a and b are the same point. Keeping both would make AddFace's normal, taken from
        // the first three corners, come out with no length.
        const glm::vec3 corners[3] = {a, c, d};
        AddFace(corners, 3, color, transform);
      } else if (ring == rings - 1) {
        const glm::vec3 corners[3] = {a, b, d};
        AddFace(corners, 3, color, transform);
      } else {
        const glm::vec3 corners[4] = {a, b, c, d};
        AddFace(corners, 4, color, transform);
      }
    }
}

}  // namespace orvik
