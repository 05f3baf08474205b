/*
 * Builds a shader program from a version line, a shared prelude and two bodies. Build compiles
 * both stages, links them and keeps the program's id only when everything succeeded; otherwise the
 * id is 0 and the driver's message is in the log.
 */
#include "platform/sdl/GlesProgram.h"

#include <string>

#include "platform/Log.h"

namespace orvik {
namespace {

// Every shader body starts the same way; only the version line differs between contexts.
constexpr const char* kPrelude = "precision highp float;\nprecision highp int;\n";

using GetStatus = void(GL_APIENTRY*)(GLuint, GLenum, GLint*);
using GetLog = void(GL_APIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

// True when the compile or link step succeeded; otherwise logs the driver's message.
bool Succeeded(GLuint object, GLenum step, GetStatus getStatus, GetLog getLog, std::string_view what) {
  // Shaders and programs report through different GL functions of the same shape, so the caller
  // passes the matching pair. A message longer than the buffer is cut short and still ends in a
  // zero.
  GLint ok = GL_FALSE;
  getStatus(object, step, &ok);
  if (ok == GL_TRUE) return true;
  char message[1024] = {};
  getLog(object, sizeof message, nullptr, message);
  Log::Error("shader ", what, ": ", message);
  return false;
}

// Returns 0 on failure, with the shader object already deleted.
GLuint Compile(GLenum stage, std::string_view versionLine, const char* body, std::string_view name) {
  const std::string version(versionLine);
  // GL joins the parts with nothing between them, so the version line must end in its own newline,
  // and it must come first because #version has to precede other code. The copy into a string
  // supplies the ending zero that glShaderSource looks for when no lengths are given.
  const char* parts[] = {version.c_str(), kPrelude, body};
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  const std::string what = Log::Join(name, stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)",
                                     " does not compile");
  if (Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, what)) return shader;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlesProgram::~GlesProgram() {
  if (id) glDeleteProgram(id);
}

bool GlesProgram::Build(std::string_view versionLine, const char* vertexBody, const char* fragmentBody,
                        std::string_view name) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, versionLine, vertexBody, name);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, versionLine, fragmentBody, name);
  // Tested only after both stages have compiled, so one attempt logs the errors of both.
  if (!vertex || !fragment) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return false;
  }
  id = glCreateProgram();
  glAttachShader(id, vertex);
  glAttachShader(id, fragment);
  glLinkProgram(id);
  // An attached shader is only marked for deletion, and GL frees it together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (Succeeded(id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, Log::Join(name, " does not link")))
    return true;
  glDeleteProgram(id);
  id = 0;
  return false;
}

}  // namespace orvik
