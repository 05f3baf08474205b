#pragma once
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

namespace orvik {
class Node;
class UIButton;
class UIText;
}  // namespace orvik

// One setting on a settings page: its name, a "<" key, the value, and a ">" key. The keys step
// through the values, so the keyboard, a pad and the pointer all reach every setting.
struct OptionRow {
  static constexpr float kCaptionWidth = 280.0f;
  static constexpr float kValueWidth = 190.0f;

  orvik::UIButton* previous = nullptr;
  orvik::UIButton* next = nullptr;
  orvik::UIText* value = nullptr;

  // The row's caption starts at `left`; `step` is told -1 or +1.
  static OptionRow Build(orvik::Node& page, std::string_view name, std::string_view caption, glm::vec2 left,
                         std::function<void(int)> step, float captionWidth = kCaptionWidth);
  void Show(std::string_view text) const;
};

// Steps `index` by `by` through `count` values, round and round.
int StepRound(int index, int by, int count);
