#pragma once
#include "platform/NodeHandle.h"
#include "platform/UIPointerTarget.h"

namespace orvik {

class Node;

// A window onto content that is longer than it. The visible area is the UIClip on the same
// node (it clips the content); `contentLength` is how long the content is along the scroll
// direction. At scroll position 0 the content node's origin sits at the top edge (vertical)
// or the left edge (horizontal) of the visible area, and items are laid out downwards or
// rightwards from it. Dragging scrolls, overscroll springs back and a flick coasts.
class UIScrollArea : public UIPointerTarget {
 public:
  enum class Direction { Vertical, Horizontal };

  Direction direction = Direction::Vertical;
  NodeHandle content;
  float contentLength = 0.0f;
  // Fraction of a flick's speed left after one second of coasting.
  float deceleration = 0.135f;

  float VisibleLength() const;
  // How far the content can scroll: zero when it fits.
  float MaxScroll() const;
  float ScrollPosition() const { return position; }
  // Jumps to a position, clamped to [0, MaxScroll()], and stops any coasting.
  void SetScrollPosition(float value);
  // Scrolls so that the item (a descendant of the content) is in the middle of the visible
  // area, as far as the content allows.
  void ScrollToItem(const Node& item);

  void BeginDrag();
  void Drag(glm::vec2 delta);
  void EndDrag();

  void Start() override { Apply(); }
  void Update() override;
  void OnPointerPress(glm::vec2 /*position*/) override { BeginDrag(); }
  void OnPointerRelease(bool /*inside*/) override { EndDrag(); }
  bool OnPointerDrag(glm::vec2 /*position*/, glm::vec2 delta) override {
    Drag(delta);
    return true;
  }

 private:
  void Apply();
  float position = 0.0f;
  float velocity = 0.0f;
  float frameTravel = 0.0f;
  bool dragging = false;
};

}  // namespace orvik
