#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/UIText.h"

// A label and the value it shows. The words are made again only when the value changes: the
// display runs every frame, its numbers change a few times a second.
template <typename T>
class ValueText {
 public:
  orvik::UIText* text = nullptr;

  template <typename Format>
  void Show(const T& value, Format&& format) {
    if (shown && *shown == value) return;
    shown = value;
    if (text) text->SetText(std::forward<Format>(format)(value));
  }
  // The next Show writes its words whatever the value.
  void Forget() { shown.reset(); }

 private:
  std::optional<T> shown;
};
