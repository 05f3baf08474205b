#pragma once
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/Render.h"

namespace orvik {

// Low-poly shapes for art made in code. Every shape is written with outward normals and
// front faces outside, in the colour given; `transform` places it inside the mesh.
class MeshBuilder {
 public:
  MeshData mesh;

  // A flat quad a-b-c-d (corners in order round it); its front is the side cross(b-a, c-a).
  void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color);
  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color);
  // Room for this many more triangles, for a big mesh whose size is known: growing its arrays
  // as it is built would hold up to twice its memory, and its old arrays beside the new ones.
  void ReserveTriangles(std::size_t count);
  void AddBox(glm::vec3 centre, glm::vec3 size, Color color, const glm::mat4& transform = glm::mat4(1.0f));
  // Along +Y from the base centre.
  void AddCylinder(glm::vec3 base, float radius, float height, int sides, Color color,
                   const glm::mat4& transform = glm::mat4(1.0f));
  void AddCone(glm::vec3 base, float radius, float height, int sides, Color color,
               const glm::mat4& transform = glm::mat4(1.0f));
  // A faceted ball (latitude-longitude), flat shaded.
  void AddBall(glm::vec3 centre, float radius, int rings, int segments, Color color,
               const glm::mat4& transform = glm::mat4(1.0f));

 private:
  void AddFace(const glm::vec3* corners, int count, Color color, const glm::mat4& transform);
};

}  // namespace orvik
