#pragma once
#include <GLES3/gl3.h>

#include <string_view>

namespace orvik {

// A linked shader program. Shaders are written once for OpenGL ES 3.0; the first line
// (#version) is chosen by the context, so the same bodies run on a desktop core context.
class GlesProgram {
 public:
  GlesProgram() = default;
  ~GlesProgram();
  GlesProgram(const GlesProgram&) = delete;
  GlesProgram& operator=(const GlesProgram&) = delete;

  // False with a log line holding the compiler's message.
  bool Build(std::string_view versionLine, const char* vertexBody, const char* fragmentBody,
             std::string_view name);
  GLuint Id() const { return id; }
  GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id, uniformName); }

 private:
  GLuint id = 0;
};

}  // namespace orvik
