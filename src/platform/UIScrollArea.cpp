/*
 * Turns drags into a scroll position and moves the content node to match. Drag shifts the position
 * at once and sums the travel, which Update turns into a velocity each frame. After EndDrag,
 * Update either springs an overscrolled position back or coasts on that velocity, and Apply writes
 * the result to the content node.
 */
#include "platform/UIScrollArea.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/UIClip.h"
#include "platform/World.h"

namespace orvik {
namespace {

// Springing back from overscroll closes this fraction of the gap per second, give or take.
constexpr float kSpringRate = 12.0f;
constexpr float kStopSpeed = 5.0f;  // units per second

}  // namespace

float UIScrollArea::VisibleLength() const {
  const UIClip* clip = GetComponent<UIClip>();
  if (!clip) return 0.0f;
  return direction == Direction::Vertical ? clip->size.y : clip->size.x;
}

float UIScrollArea::MaxScroll() const { return std::max(0.0f, contentLength - VisibleLength()); }

void UIScrollArea::SetScrollPosition(float value) {
  position = std::clamp(value, 0.0f, MaxScroll());
  velocity = 0.0f;
  Apply();
}

void UIScrollArea::ScrollToItem(const Node& item) {
  const Node* holder = GetWorld().Get(content);
  if (!holder) return;
  const glm::vec4 local =
      glm::inverse(holder->WorldMatrix()) * glm::vec4(item.WorldPosition(), 1.0f);
  // Content runs downwards, so y is negated: an item at y -500 in a 400-high view gives 500 - 200
  // = 300.
  const float along = direction == Direction::Vertical ? -local.y : local.x;
  SetScrollPosition(along - VisibleLength() * 0.5f);
}

void UIScrollArea::BeginDrag() {
  dragging = true;
  velocity = 0.0f;
  frameTravel = 0.0f;
}

void UIScrollArea::Drag(glm::vec2 delta) {
  // Content follows the finger: up (vertical) or left (horizontal) moves it forwards.
  float step = direction == Direction::Vertical ? delta.y : -delta.x;
  if (position < 0.0f || position > MaxScroll()) step *= 0.5f;  // resists overscroll
  position += step;
  frameTravel += step;
  Apply();
}

void UIScrollArea::EndDrag() { dragging = false; }

void UIScrollArea::Update() {
  const float dt = GetWorld().time.unscaledDeltaTime;
  if (dt <= 0.0f) return;
  if (dragging) {
    // Measured afresh each frame, so a finger that rests before lifting leaves no speed to coast
    // on.
    velocity = frameTravel / dt;
    frameTravel = 0.0f;
    return;
  }
  const float limit = MaxScroll();
  if (position < 0.0f || position > limit) {
    const float target = std::clamp(position, 0.0f, limit);
    // The exponential keeps the spring's pace independent of frame rate; at 60 frames per second
    // each step closes about 18% of the gap.
    position += (target - position) * (1.0f - std::exp(-kSpringRate * dt));
    if (std::abs(target - position) < 0.5f) position = target;
    velocity = 0.0f;
  } else if (velocity != 0.0f) {
    position = std::clamp(position + velocity * dt, 0.0f, limit);
    // Scaled by frame time: at 0.135, a speed of 1000 falls to 135 after one second at any frame
    // rate.
    velocity *= std::pow(deceleration, dt);
    if (std::abs(velocity) < kStopSpeed || position == 0.0f || position == limit) velocity = 0.0f;
  } else {
    return;
  }
  Apply();
}

void UIScrollArea::Apply() {
  Node* holder = GetWorld().Get(content);
  const UIClip* clip = GetComponent<UIClip>();
  if (!holder || !clip) return;
  // Scrolling forwards raises vertical content but moves horizontal content left, hence the
  // opposite signs.
  if (direction == Direction::Vertical) holder->localPosition.y = clip->LocalMax().y + position;
  else holder->localPosition.x = clip->LocalMin().x - position;
}

}  // namespace orvik
