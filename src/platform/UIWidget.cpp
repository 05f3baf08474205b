/*
 * Fills the frame's draw list with a widget's quads, copying the ones kept from its last build
 * while its look, placement and toolkit serial are unchanged, and running the subclass's Build
 * otherwise. Builds append through the context, which moves node-local corners into interface
 * space and gives each quad the inherited alpha, clip and sort order.
 */
#include "platform/UIWidget.h"

#include <cstring>

#include "platform/UI.h"

namespace orvik {

void UIWidget::Draw(UIDrawContext& context) {
  Placed now;
  now.matrix = context.matrix;
  now.clip = context.clip;
  now.alpha = context.alpha;
  now.sortOrder = context.sortOrder;
  now.size = size;
  now.pivot = pivot;
  now.color = color;
  now.tint = tint;
  // Both asked every time: SameLook also records what the subclass draws from now.
  const bool sameLook = SameLook(context.ui);
  if (builtFor == context.ui.Serial() && sameLook && std::memcmp(&now, &placed, sizeof now) == 0) {
    context.list.quads.insert(context.list.quads.end(), built.begin(), built.end());
    return;
  }
  // An index rather than an iterator, since appending quads may reallocate the list; what follows
  // it is this widget's own output.
  const std::size_t first = context.list.quads.size();
  Build(context);
  // What the build itself changed (a label baking its glyphs) is taken as drawn from.
  SameLook(context.ui);
  built.assign(context.list.quads.begin() + static_cast<std::ptrdiff_t>(first),
               context.list.quads.end());
  placed = now;
  builtFor = context.ui.Serial();
}

void UIDrawContext::AddLocalQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft,
                                 glm::vec2 uvBottomRight, Color color, TextureId texture) {
  // The corners run clockwise from the top left, and the uvs follow the same order.
  AddLocalCorners({glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y), min},
                  {uvTopLeft, glm::vec2(uvBottomRight.x, uvTopLeft.y), uvBottomRight,
                   glm::vec2(uvTopLeft.x, uvBottomRight.y)},
                  color, texture);
}

void UIDrawContext::AddLocalCorners(const std::array<glm::vec2, 4>& local,
                                    const std::array<glm::vec2, 4>& uv, Color color,
                                    TextureId texture) {
  InterfaceQuad quad;
  for (int i = 0; i < 4; ++i) quad.corners[i] = {Transform(local[i]), uv[i]};
  quad.color = Color(glm::vec3(color), color.a * alpha);
  quad.texture = texture;
  quad.clip = clip;
  quad.sortOrder = sortOrder;
  list.Add(quad);
}

}  // namespace orvik
