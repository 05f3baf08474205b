#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace orvik {

// Drawing, as the game sees it: upload meshes and pictures once, then describe each frame in
// a DrawList and hand it to the Renderer. Nothing here knows about windows or GPUs; the
// window backend draws the list with OpenGL ES, the headless one only counts it.
//
// World space is the game's: +X right, +Y up, +Z forward (left-handed). A triangle's front
// is the side from which its corners a, b, c run clockwise, i.e. the side that
// cross(b - a, c - a) points to. Back faces are culled unless the material is double-sided.

using Color = glm::vec4;  // red, green, blue, alpha in [0, 1]; straight (not premultiplied)

// Handles of uploaded data. 0 is never handed out: kNoMesh draws nothing, kNoTexture draws
// as plain white, so an untextured material or quad shows its tint.
using MeshId = std::uint32_t;
using TextureId = std::uint32_t;
constexpr MeshId kNoMesh = 0;
constexpr TextureId kNoTexture = 0;

// Triangles. Every per-corner array is either empty (normal +Y, colour white, uv 0) or holds
// one entry per position. Empty indices mean the positions are taken three at a time.
struct MeshData {
  std::vector<glm::vec3> positions{};
  std::vector<glm::vec3> normals{};
  std::vector<Color> colors{};
  std::vector<glm::vec2> uvs{};
  std::vector<std::uint32_t> indices{};
};

// Checks the arrays agree (sizes, indices in range, whole triangles). On failure `error`
// says what is wrong and the renderers refuse the upload with a log line.
bool ValidateMesh(const MeshData& mesh, std::string& error);

// Whether a texture carries its pixels. A renderer that draws none (the headless one) takes
// textures by their size alone, so what only it sees is never painted or decoded.
enum class Pixels : std::uint8_t { Painted, SizeOnly };

// RGBA8 pixels, rows from top to bottom; uv (0, 0) is the top-left corner.
struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba{};  // width * height * 4 bytes; none when SizeOnly
  bool smooth = true;                // linear filtering; false picks the nearest texel
  bool repeat = false;               // wrap uvs outside [0, 1]; false clamps to the edge
  Pixels pixels = Pixels::Painted;
};

bool ValidateTexture(const TextureData& texture, std::string& error);

enum class Shading : std::uint8_t {
  Unlit,  // colour = texture * vertex colour * tint
  Lit,    // the same, lit by the sun and the ambient light
};

enum class Blend : std::uint8_t {
  Opaque,       // writes depth; alpha ignored
  Transparent,  // alpha blended, drawn after opaque items from back to front, no depth write
  Additive,     // added onto what is behind (glows, sparks), drawn with the transparent ones
};

struct Material {
  Shading shading = Shading::Lit;
  Blend blend = Blend::Opaque;
  Color tint{1.0f};
  TextureId texture = kNoTexture;
  bool doubleSided = false;
  bool fogged = true;  // false for things that sit at the horizon (sky)
};

// A perspective camera. It looks along its local +Z with +Y up.
struct Camera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
};

// One directional light and a constant ambient term.
struct Sun {
  glm::vec3 direction{0.3f, -1.0f, 0.5f};  // where the light travels; need not be normalised
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  Color ambient{0.45f, 0.48f, 0.55f, 1.0f};
};

// Linear distance fog: full colour from `start` to nothing at `end` (world units from the
// camera) blends into `color`.
struct Fog {
  bool enabled = false;
  Color color{0.7f, 0.8f, 0.9f, 1.0f};
  float start = 80.0f;
  float end = 400.0f;
};

// A speed effect: the 3D scene (not the interface) is smeared towards `centre`.
struct RadialBlur {
  bool enabled = false;
  glm::vec2 centre{0.5f, 0.5f};  // fraction of the screen, (0, 0) top-left
  float strength = 0.0f;         // 0 none; 0.1 smears each pixel over 10 % of its way to the centre
};

struct DrawItem {
  MeshId mesh = kNoMesh;
  glm::mat4 model{1.0f};
  Material material;
};

// Interface space: units of a 1000 x 600 reference layout (5:3) scaled uniformly so that the
// whole reference fits the screen; the longer side shows more than the reference. The origin
// is the screen centre, +X right, +Y up. See InterfaceSpace below.
struct InterfaceRect {
  glm::vec2 min{-1.0e9f};
  glm::vec2 max{1.0e9f};

  // The default rectangle clips nothing.
  static InterfaceRect Everything() { return {}; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

struct InterfaceVertex {
  glm::vec2 position{0.0f};  // interface units
  glm::vec2 uv{0.0f};
};

// A textured, tinted quadrilateral of the interface. Corners go round the quad (any
// direction; interface quads are never culled); two equal corners make a triangle, which
// filled sprites use. Quads draw in order of sortOrder (lower first) and, within one sort
// order, in the order they were added, each clipped to its rectangle.
struct InterfaceQuad {
  std::array<InterfaceVertex, 4> corners{};
  Color color{1.0f};
  TextureId texture = kNoTexture;
  InterfaceRect clip;
  int sortOrder = 0;

  // An axis-aligned rectangle from `min` to `max` (interface units, y up) showing the texture
  // region from uvTopLeft to uvBottomRight.
  static InterfaceQuad Rect(glm::vec2 min, glm::vec2 max, Color color = Color{1.0f},
                            TextureId texture = kNoTexture, glm::vec2 uvTopLeft = {0.0f, 0.0f},
                            glm::vec2 uvBottomRight = {1.0f, 1.0f});
};

// Everything one frame shows. Keep one DrawList alive and Clear() it each frame: its arrays
// keep their capacity, so building a frame allocates nothing once it has warmed up.
struct DrawList {
  Camera camera;
  Sun sun;
  Fog fog;
  Color clearColor{0.55f, 0.75f, 0.95f, 1.0f};
  RadialBlur radialBlur;
  std::vector<DrawItem> items{};
  std::vector<InterfaceQuad> quads{};

  void Clear() {
    items.clear();
    quads.clear();
    radialBlur = {};
  }
  void Add(const DrawItem& item) { items.push_back(item); }
  void Add(const InterfaceQuad& quad) { quads.push_back(quad); }
};

// What the last Draw did.
struct RenderCounters {
  int itemsDrawn = 0;    // 3D items with a live mesh
  int itemsSkipped = 0;  // 3D items naming no mesh or an unknown one
  int quadsDrawn = 0;
  int drawCalls = 0;  // 0 on the headless renderer
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual std::string Name() const = 0;

  // Uploads return kNoMesh / kNoTexture (with a log line) for data that fails validation.
  virtual MeshId CreateMesh(const MeshData& mesh) = 0;
  // Replaces the triangles of a live mesh (trails, rebuilt road pieces). False for an unknown
  // id or invalid data; the old triangles stay.
  virtual bool UpdateMesh(MeshId id, const MeshData& mesh) = 0;
  virtual void DestroyMesh(MeshId id) = 0;
  // Painted when the renderer draws textures; SizeOnly when it only keeps their books, and
  // then it takes textures of either kind.
  virtual Pixels TexturePixels() const = 0;
  virtual TextureId CreateTexture(const TextureData& texture) = 0;
  virtual bool UpdateTexture(TextureId id, const TextureData& texture) = 0;
  virtual void DestroyTexture(TextureId id) = 0;

  // Draws one frame. The backend's EndFrame shows it.
  virtual void Draw(const DrawList& list) = 0;
  virtual RenderCounters LastCounters() const = 0;

  // The drawable size in screen pixels (real pixels on high-density screens).
  virtual glm::ivec2 ScreenSize() const = 0;
  // False when the machine cannot draw the radial blur; frames then draw without it.
  virtual bool SupportsRadialBlur() const = 0;
  // Writes the last drawn frame as a PNG file (written whole to a temporary file, then
  // renamed). False with a log line when there is no frame or the file cannot be written.
  virtual bool Screenshot(const std::filesystem::path& path) = 0;
  // A screenshot is read after the window has shown the frame, which only a frame drawn off
  // screen keeps. Asked for before the frames to be shot are drawn; without it a frame with
  // no post effect goes straight to the window, the cheaper way.
  virtual void KeepFramesForScreenshots(bool keep) = 0;
};

// Screen space: pixels of the drawable, (0, 0) at the top-left corner, +Y down. Pointer
// positions from the input events are in the same pixels.
//
// A world point seen by the camera on a screen of `screenSize` pixels: x, y in screen pixels
// and z the distance in front of the camera along its view axis (negative: behind it, where x
// and y mean nothing).
glm::vec3 WorldToScreen(const Camera& camera, glm::ivec2 screenSize, glm::vec3 world);

// The interface's scale on a screen: reference layout units to screen pixels and back.
struct InterfaceSpace {
  static constexpr glm::vec2 kReferenceSize{1000.0f, 600.0f};

  glm::vec2 screenSize{kReferenceSize};
  float scale = 1.0f;  // screen pixels per interface unit

  static InterfaceSpace ForScreen(glm::ivec2 screenSize);
  // The player's interface scale (0.5 to 1): the interface is drawn at this share of the
  // largest size that fits, centred, so it never grows out of the window.
  static void SetPlayerScale(float share);
  static float PlayerScale();
  // The interface units the screen shows: the reference size on one axis, at least it on the
  // other (1000 x 600 on a 5:3 screen, 1333.3 x 600 on a 20:9 one).
  glm::vec2 Extent() const { return screenSize / scale; }
  glm::vec2 ScreenToInterface(glm::vec2 screenPixel) const;
  glm::vec2 InterfaceToScreen(glm::vec2 point) const;
};

// World -> screen -> interface in one step; z as in WorldToScreen (world units in front of
// the camera).
glm::vec3 WorldToInterface(const Camera& camera, const InterfaceSpace& space, glm::vec3 world);

}  // namespace orvik
