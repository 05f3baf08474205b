#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Render.h"

namespace orvik {
class Node;
}

// A row of page dots under a showcase, one lit.
class PagePoint : public orvik::Component {
 public:
  static constexpr float kCellWidth = 26.0f;

  orvik::NodeHandle tranCurPage;
  orvik::NodeHandle goBackImage;
  std::vector<glm::vec3> backPos;
  int curPageIndex = 0;

  // The first call clones the template dot until there are `pageNum`, centred on the row;
  // every call lights dot `pageIndex`.
  void Init(int pageNum, int pageIndex, bool firstInit);
  void NextPage();
  void PrePage();

  // The dots over the scenery; a white panel needs darker ones to show them at all.
  static const orvik::Color kOverScenery;
  static const orvik::Color kOverPanel;

  // The dots as a showcase builds them: a template dot of colour `dim` and the lit dot under
  // `parent`.
  static PagePoint& Build(orvik::Node& parent, glm::vec3 position, const orvik::Color& dim = kOverScenery);

 private:
  void Light(int index);
};
