#pragma once
#include <GLES3/gl3.h>

#include <unordered_map>
#include <vector>

#include "platform/Render.h"

namespace orvik {

// The uploaded meshes by id: one vertex array per mesh, corners interleaved as position,
// normal, colour and uv (attribute locations 0 to 3), indices as 32-bit numbers. Each mesh's
// data is kept beside it, because a phone can take the GL context away with everything in it.
class GlesMeshes {
 public:
  struct Mesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };

  GlesMeshes() = default;
  ~GlesMeshes();
  GlesMeshes(const GlesMeshes&) = delete;
  GlesMeshes& operator=(const GlesMeshes&) = delete;

  MeshId Create(const MeshData& mesh);
  bool Update(MeshId id, const MeshData& mesh);
  void Destroy(MeshId id);
  const Mesh* Find(MeshId id) const;

  // Frees every GL object and keeps the data (ids stay valid), then uploads it all again in
  // the context current now.
  void ReleaseAll();
  void UploadAll();

 private:
  struct Entry {
    Mesh gpu;
    MeshData data;
  };
  void Make(Mesh& mesh, const MeshData& data);
  void Upload(Mesh& mesh, const MeshData& data);

  std::unordered_map<MeshId, Entry> meshes;
  MeshId nextId = 1;
  std::vector<float> scratchVertices;
  std::vector<std::uint32_t> scratchIndices;
};

}  // namespace orvik
