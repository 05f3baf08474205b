/*
 * Lays out a row of dots and moves one lit dot over them. Build makes the template dot and the lit
 * one; the first Init clones the template and stores the dots' places in backPos, and from then on
 * Light only moves the lit dot between those places.
 */
#include "ui/menu/PagePoint.h"

#include <string>

#include "platform/Node.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"

using namespace orvik;

const Color PagePoint::kOverScenery{1, 1, 1, 0.45f};
const Color PagePoint::kOverPanel{0.4f, 0.45f, 0.55f, 0.45f};

PagePoint& PagePoint::Build(Node& parent, glm::vec3 position, const Color& dim) {
  Node& row = parent.GetWorld().CreateNode("PagePoint", &parent);
  row.localPosition = position;
  auto& dots = row.AddComponent<PagePoint>();
  dots.goBackImage = UIFactory::Icon(row, "BackImage0", {0, 0}, {16, 16}, "circle", dim).GetNode().Handle();
  UISprite& lit = UIFactory::Icon(row, "CurPage", {0, 0}, {20, 20}, "circle", Color(1.0f, 0.8f, 0.2f, 1.0f));
  lit.depth = 1;
  dots.tranCurPage = lit.GetNode().Handle();
  return dots;
}

void PagePoint::Init(int pageNum, int pageIndex, bool firstInit) {
  if (firstInit && pageNum > 0) {
    Node* templateDot = GetWorld().Get(goBackImage);
    backPos.clear();
    // Centres the row on its node: four pages give left = -39 and dots at -39, -13, 13 and 39.
    const float left = -(pageNum - 1) * kCellWidth / 2.0f;
    for (int i = 0; i < pageNum && templateDot; ++i) {
      Node* dot = templateDot;
      if (i > 0) {
        const UISprite* original = templateDot->GetComponent<UISprite>();
        dot = &UIFactory::Icon(GetNode(), "BackImage" + std::to_string(i), {0, 0}, original->size, "circle",
                               original->color).GetNode();
      }
      dot->localPosition = glm::vec3(left + i * kCellWidth, 0.0f, 0.0f);
      backPos.push_back(dot->localPosition);
    }
  }
  Light(pageIndex);
}

void PagePoint::Light(int index) {
  // Before the first Init there is no place to move to, nor a count to divide by.
  if (backPos.empty()) return;
  const int count = static_cast<int>(backPos.size());
  // The second modulo brings a negative index back in range: with four dots, -1 becomes 3 and 4
  // becomes 0.
  curPageIndex = ((index % count) + count) % count;
  if (Node* lit = GetWorld().Get(tranCurPage)) lit->localPosition = backPos[curPageIndex];
}

void PagePoint::NextPage() { Light(curPageIndex + 1); }
void PagePoint::PrePage() { Light(curPageIndex - 1); }
