#pragma once
#include <GLES3/gl3.h>

#include <string_view>

#include "platform/Render.h"
#include "platform/sdl/GlesProgram.h"

namespace orvik {

// A frame drawn off screen and copied to the window at the end: what lets the radial blur
// read the finished 3D scene, and what keeps the last frame readable for a screenshot after
// the window has swapped its buffers. Other frames are drawn straight into the window.
class GlesOffscreen {
 public:
  GlesOffscreen() = default;
  ~GlesOffscreen();
  GlesOffscreen(const GlesOffscreen&) = delete;
  GlesOffscreen& operator=(const GlesOffscreen&) = delete;

  // False when the blur shader does not build; frames then go straight to the window.
  bool Init(std::string_view versionLine);
  bool Supported() const { return supported; }

  // Binds the scene target, made to match the screen. False (and unsupported from then on)
  // when the driver cannot make it complete.
  bool BeginScene(glm::ivec2 screenSize);
  // Smears the scene into the second target and leaves that bound for the interface.
  void ApplyRadialBlur(const RadialBlur& blur);
  // Copies the finished frame to the window.
  void Present();
  // The framebuffer that holds the last finished frame.
  GLuint FinishedFramebuffer() const { return finished; }
  glm::ivec2 Size() const { return size; }

 private:
  struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
  };
  bool Make(Target& target, bool withDepth);
  void Release(Target& target);

  bool supported = false;
  GlesProgram blurProgram;
  GLint centreLocation = -1;
  GLint strengthLocation = -1;
  GLuint emptyVertexArray = 0;
  Target scene;
  Target blurred;
  GLuint finished = 0;
  glm::ivec2 size{0};
};

}  // namespace orvik
