#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Font.h"
#include "platform/NodeHandle.h"
#include "platform/Render.h"
#include "platform/SpriteAtlas.h"

namespace orvik {

class Component;
class Input;
class Node;
class UIBoxCollider;
class UICanvas;
class UIScrollArea;
class UIWidget;
class World;

// The interface toolkit of one world. Each frame, after the input was read, Update() hands
// the pointer to buttons, sliders and scroll areas through the input camera's layer mask;
// Draw() walks the active canvases in sorting order and appends their quads to the frame's
// draw list. It owns the sprite atlas and the font and keeps their textures on the renderer;
// for a renderer that draws no pixels they are of sizes alone, laid out alike.
class UI {
 public:
  // A press that moves this far (interface units) inside a scroll area becomes a drag.
  static constexpr float kDragThreshold = 8.0f;
  // Text is baked once at this pixel height and scaled to each label's size.
  static constexpr float kFontPixelHeight = 48.0f;

  UI(World& world, Renderer& renderer, Input& input);
  ~UI();
  UI(const UI&) = delete;
  UI& operator=(const UI&) = delete;

  // The toolkit that widgets and game code reach without being handed one.
  static UI* Current();
  static void SetCurrent(UI* ui);

  void Update();
  void Draw(DrawList& list);

  // A number no other toolkit of the process has had, so what a widget kept from drawing
  // for one is never taken for another's made at the same address.
  std::uint64_t Serial() const { return serial; }
  World& GetWorld() const { return world; }
  Input& GetInput() const { return input; }
  const InterfaceSpace& Space() const { return space; }
  SpriteAtlas& Atlas() { return atlas; }
  TextureId AtlasTexture() const { return atlasTexture; }
  Font* GetFont() const { return font.get(); }
  TextureId FontTexture() const { return fontTexture; }

  // The topmost collider under an interface point whose layer is in the input camera's mask.
  UIBoxCollider* HitTest(glm::vec2 point);
  // The input camera's mask (every layer when the world has no camera).
  std::uint32_t EventMask() const;
  // Interface-space bounds of a collider as it is placed now.
  static bool ColliderBounds(const UIBoxCollider& collider, InterfaceRect& bounds);

  // The node under the pointer's press, while it lasts.
  Node* PressedNode() const;

 private:
  // One widget or collider met on the walk, with what it inherits from above it.
  struct Entry {
    UIWidget* widget = nullptr;
    UIBoxCollider* collider = nullptr;
    glm::mat4 matrix{1.0f};
    InterfaceRect clip;
    float alpha = 1.0f;
    int sortOrder = 0;
  };
  // A component of a node that the walk looks at, with what it is.
  struct Part {
    enum class Kind : std::uint8_t { Canvas, Clip, Collider, Widget };
    Component* component = nullptr;
    Kind kind = Kind::Widget;
  };
  // The parts of one node as they were at one version of its components.
  struct NodeParts {
    std::uint32_t generation = 0;  // no node has generation 0: an unused entry never matches
    std::uint32_t version = 0;
    std::vector<Part> parts;
  };
  void RefreshSpace();
  // Sorting a node's components out by type every frame was most of the interface's cost;
  // they are sorted again only when the node's components change. The reference is good
  // until the next call.
  const std::vector<Part>& PartsOf(const Node& node);
  void Collect(bool forHits);
  void Visit(Node& node, InterfaceRect clip, float alpha, bool root, bool forHits);
  void Add(const Entry& entry, int depth);
  void UploadTextures();
  void PointerDown(glm::vec2 point);
  void PointerMove(glm::vec2 point);
  void PointerUp(glm::vec2 point);
  template <typename Call>
  void ForTargets(Node& node, Call call);

  std::uint64_t serial;
  World& world;
  Renderer& renderer;
  Input& input;
  InterfaceSpace space;
  SpriteAtlas atlas;
  TextureId atlasTexture = kNoTexture;
  int uploadedAtlasVersion = -1;
  std::unique_ptr<Font> font;
  TextureId fontTexture = kNoTexture;
  int uploadedFontVersion = -1;

  std::vector<NodeParts> nodeParts;  // by node slot
  std::vector<Entry> entries;        // reused each frame, in the order the walk met them
  std::vector<std::uint64_t> order;  // each entry's depth and index, in drawing order
  std::vector<UICanvas*> canvases;  // reused each frame
  int canvasOrder = 0;

  NodeHandle pressed;
  NodeHandle dragScroll;
  glm::vec2 pressPoint{0.0f};
  glm::vec2 lastPoint{0.0f};
  bool pressCancelled = false;
};

}  // namespace orvik
