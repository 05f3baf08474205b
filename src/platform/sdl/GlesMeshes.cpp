/*
 * Packs mesh data into interleaved GL buffers and hands out ids for the results. Create and Update
 * both store a copy of the data and send it through Upload, which fills two scratch vectors shared
 * by all meshes. ReleaseAll drops only the GL side of the entries, and UploadAll builds it again
 * from the stored copies, so the map and its ids outlive a GL context.
 */
#include "platform/sdl/GlesMeshes.h"

#include <numeric>

#include "platform/RenderChecks.h"

namespace orvik {
namespace {

// Twelve floats, or 48 bytes, from one corner to the next. The attribute sizes in Upload must add
// up to the same number.
constexpr int kFloatsPerCorner = 3 + 3 + 4 + 2;

void Release(GlesMeshes::Mesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertices);
  glDeleteBuffers(1, &mesh.indices);
  // The names go back to 0, which GL ignores on deletion, so the destructor can follow ReleaseAll
  // without deleting anything twice.
  mesh = {};
}

}  // namespace

GlesMeshes::~GlesMeshes() { ReleaseAll(); }

void GlesMeshes::ReleaseAll() {
  for (auto& [id, entry] : meshes) Release(entry.gpu);
}

void GlesMeshes::UploadAll() {
  // Make overwrites the names in an entry without deleting them, so ReleaseAll has to come first.
  for (auto& [id, entry] : meshes) Make(entry.gpu, entry.data);
}

void GlesMeshes::Make(Mesh& mesh, const MeshData& data) {
  glGenVertexArrays(1, &mesh.vertexArray);
  glGenBuffers(1, &mesh.vertices);
  glGenBuffers(1, &mesh.indices);
  Upload(mesh, data);
}

void GlesMeshes::Upload(Mesh& mesh, const MeshData& data) {
  const std::size_t count = data.positions.size();
  scratchVertices.resize(count * kFloatsPerCorner);
  for (std::size_t i = 0; i < count; ++i) {
    float* out = &scratchVertices[i * kFloatsPerCorner];
    // An empty list gets a neutral default: a normal pointing up, white, and uv 0. A list that is
    // not empty is read at every corner's index, so it must be as long as the positions.
    const glm::vec3 normal = data.normals.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : data.normals[i];
    const Color color = data.colors.empty() ? Color(1.0f) : data.colors[i];
    const glm::vec2 uv = data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i];
    const float corner[kFloatsPerCorner] = {data.positions[i].x,
                                            data.positions[i].y,
                                            data.positions[i].z,
                                            normal.x,
                                            normal.y,
                                            normal.z,
                                            color.r,
                                            color.g,
                                            color.b,
                                            color.a,
                                            uv.x,
                                            uv.y};
    std::copy(std::begin(corner), std::end(corner), out);
  }
  const std::vector<std::uint32_t>* indices = &data.indices;
  // Without indices the corners are numbered 0, 1, 2 and so on, each three in a row making a
  // triangle. Every mesh can then be drawn with glDrawElements.
  if (data.indices.empty()) {
    scratchIndices.resize(count);
    std::iota(scratchIndices.begin(), scratchIndices.end(), 0u);
    indices = &scratchIndices;
  }

  // The vertex array is bound first because it records the index buffer and the attribute layout
  // that follow. The vertex buffer must also be bound before the attribute pointers are set, as
  // each pointer takes the buffer bound at that moment.
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchVertices.size() * sizeof(float)),
               scratchVertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * sizeof(std::uint32_t)),
               indices->data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerCorner * sizeof(float);
  const GLint sizes[] = {3, 3, 4, 2};
  std::size_t offset = 0;
  for (GLuint location = 0; location < 4; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    // The attributes start at floats 0, 3, 6 and 10, which are bytes 0, 12, 24 and 40.
    offset += static_cast<std::size_t>(sizes[location]);
  }
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(indices->size());
}

MeshId GlesMeshes::Create(const MeshData& data) {
  if (!CheckNewMesh(data)) return kNoMesh;
  Entry entry{{}, data};
  Make(entry.gpu, entry.data);
  meshes.emplace(nextId, std::move(entry));
  return nextId++;
}

bool GlesMeshes::Update(MeshId id, const MeshData& data) {
  const auto found = meshes.find(id);
  // The check is told whether the id exists and has to refuse an unknown one, because the entry is
  // used right after it.
  if (!CheckMeshUpdate(id, found != meshes.end(), data)) return false;
  found->second.data = data;
  Upload(found->second.gpu, data);
  return true;
}

void GlesMeshes::Destroy(MeshId id) {
  const auto found = meshes.find(id);
  if (found == meshes.end()) return;
  Release(found->second.gpu);
  meshes.erase(found);
}

// The pointer leads into the map's entry, so it holds until that mesh is destroyed; adding other
// meshes does not move it.
const GlesMeshes::Mesh* GlesMeshes::Find(MeshId id) const {
  const auto found = meshes.find(id);
  return found == meshes.end() ? nullptr : &found->second.gpu;
}

}  // namespace orvik
