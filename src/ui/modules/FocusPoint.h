#pragma once
#include "platform/NodeHandle.h"

namespace orvik {
class UIButton;
class World;
}  // namespace orvik

// The keyboard and remote-control focus: which button Enter presses, and the glowing frame
// that shows it. The frame is kept across scenes; while it marks a button it hangs under that
// button, so it follows the button through scrolling and animations.
class FocusPoint {
 public:
  // The frame is drawn over everything of the button's canvas but a counter badge, which a
  // player must still read on the button the frame marks.
  static constexpr int kFrameDepth = 1000;
  static constexpr int kBadgeDepth = kFrameDepth + 1;
  orvik::NodeHandle focusPointTrans;
  orvik::NodeHandle curFocusItem;

  // Builds the frame (the resource "UIScene/AndroidTVPoint") hidden in the persistent scene.
  void Create(orvik::World& world);
  void SetCurrentFocusItem(orvik::UIButton& button);
  void RemoveFocusItem();
  void Hide();
  // Presses the focused button as a touch would. False when nothing has the focus.
  bool OnClick();
  orvik::UIButton* Focused() const;
  bool IsShown() const;

 private:
  orvik::World* world = nullptr;
};
