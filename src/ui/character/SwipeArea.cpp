/*
 * Remembers the latest pointer position, because the release call brings none, and reports both
 * swipe ends.
 */
#include "ui/character/SwipeArea.h"

void SwipeArea::OnPointerPress(glm::vec2 position) {
  last = position;
  if (onDown) onDown(position);
}

bool SwipeArea::OnPointerDrag(glm::vec2 position, glm::vec2 /*delta*/) {
  last = position;
  return true;
}

void SwipeArea::OnPointerRelease(bool /*inside*/) {
  if (onUp) onUp(last);
}
