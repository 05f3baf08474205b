#pragma once
#include <cstdint>

#include "shared/EnumNames.h"

// The race lessons a tutorial mark on the road teaches.
enum class GameGuideStep : std::int32_t { Left = 0, Right = 1, UseCurProp = 2, UseFlyBmob = 3, UseSpeedup = 4 };

template <>
struct EnumNames<GameGuideStep> {
  using E = GameGuideStep;
  static constexpr std::array<std::pair<E, std::string_view>, 5> members{{
      {E::Left, "Left"},
      {E::Right, "Right"},
      {E::UseCurProp, "UseCurProp"},
      {E::UseFlyBmob, "UseFlyBmob"},
      {E::UseSpeedup, "UseSpeedup"},
  }};
};
