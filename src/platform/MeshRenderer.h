#pragma once
#include "platform/Component.h"
#include "platform/Render.h"

namespace orvik {

// Draws one uploaded mesh at its node's world placement while the node is active.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshId meshId, Material look) : mesh(meshId), material(look) {}

  MeshId mesh = kNoMesh;
  Material material;
};

// The sky, the sun and the fog of a scene; the first active one sets them for the frame.
class SkyLight : public Component {
 public:
  Color clearColor{0.55f, 0.75f, 0.95f, 1.0f};
  Sun sun;
  Fog fog;
};

// The scene's eye. The first active one found draws the frame.
class CameraComponent : public Component {
 public:
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Radial blur asked for by speed effects; drawn only where the renderer supports it.
  RadialBlur radialBlur;

  Camera ToCamera() const;
  // The camera as it stood at the end of the last frame, for code that keeps a pointer to it.
  const Camera& View() const { return view; }
  void LateUpdate() override { view = ToCamera(); }

 private:
  Camera view;
};

}  // namespace orvik
