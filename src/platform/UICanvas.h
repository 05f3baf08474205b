#pragma once
#include <vector>

#include "platform/Component.h"

namespace orvik {

// A layer of the interface. Every active canvas draws its node's subtree; canvases draw in
// order of sortingOrder, equal orders in the order they became active. A canvas inside
// another draws on its own with its own order, so a dialog can sit above or below its
// parent's other content. `alpha` fades everything the canvas draws.
class UICanvas : public Component {
 public:
  int sortingOrder = 0;
  float alpha = 1.0f;

  void OnEnable() override;
  void OnDisable() override;

  // The active canvases of every world, in the order they became active.
  static const std::vector<UICanvas*>& Active();
};

}  // namespace orvik
