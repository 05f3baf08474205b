#include "platform/UIWidget.h"

namespace orvik {

void UIDrawContext::AddLocalQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft,
                                 glm::vec2 uvBottomRight, Color color, TextureId texture) {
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
