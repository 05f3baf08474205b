#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Render.h"

namespace orvik {

class UI;

// Where and how one widget draws this frame: its node's placement in interface space, the
// rectangle it is clipped to, the alpha it inherits and the sort order of its canvas.
struct UIDrawContext {
  UI& ui;
  DrawList& list;
  glm::mat4 matrix{1.0f};
  InterfaceRect clip;
  float alpha = 1.0f;
  int sortOrder = 0;

  glm::vec2 Transform(glm::vec2 local) const {
    const glm::vec4 p = matrix * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
  }
  // Appends a quad whose corners are node-local, with uv rectangle [uvMin, uvMax] laid over
  // [min, max] (uv y grows downwards, local y upwards).
  void AddLocalQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                    Color color, TextureId texture);
  // Appends a quad from four node-local corners going round it, each with its uv.
  void AddLocalCorners(const std::array<glm::vec2, 4>& local, const std::array<glm::vec2, 4>& uv,
                       Color color, TextureId texture);
};

// Something drawn on a canvas. Its node's local x, y are interface units; the widget's own
// rectangle is `size` around the node's origin, placed by `pivot` ((0, 0) bottom-left,
// (0.5, 0.5) centre, (1, 1) top-right). Within a canvas, lower depths draw first and equal
// depths in tree order.
class UIWidget : public Component {
 public:
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  Color color{1.0f};
  // Multiplied into color when drawn; a button shows its pressed and disabled states with
  // it, so the colour a screen gives its widget is kept.
  Color tint{1.0f};
  int depth = 0;

  glm::vec2 LocalMin() const { return -pivot * size; }
  glm::vec2 LocalMax() const { return (glm::vec2(1.0f) - pivot) * size; }

  void SetAlpha(float alpha) { color.a = alpha; }
  float Alpha() const { return color.a; }
  Color DrawColor() const { return color * tint; }

  // Appends the widget's quads to the context's list: the ones it made last time while
  // nothing they were made from has changed (its fields, its picture or text, where and how
  // the context places it), a fresh Build otherwise. Most of an interface holds still from
  // one frame to the next, and a copy costs a fraction of laying the quads out again.
  void Draw(UIDrawContext& context);
  virtual void Build(UIDrawContext& context) = 0;

 protected:
  // Sets `look` to what the subclass's Build draws from beyond the widget's own fields and
  // the context (a picture's name and atlas, a label's text and font), word by word, and
  // says whether it is what the last Build drew from. Whole words only: the record is
  // compared bit for bit.
  virtual bool SameLook(UI& ui) = 0;

 private:
  // Where and how the last Build was placed, with the widget's own fields then.
  struct Placed {
    glm::mat4 matrix{1.0f};
    InterfaceRect clip;
    float alpha = 1.0f;
    std::int32_t sortOrder = 0;
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.0f};
    Color color{0.0f};
    Color tint{0.0f};
  };
  std::vector<InterfaceQuad> built;
  Placed placed;
  std::uint64_t builtFor = 0;  // the serial of the toolkit it was built for; none yet
};

}  // namespace orvik
