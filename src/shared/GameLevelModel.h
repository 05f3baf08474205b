#pragma once
#include "shared/EnumNames.h"

// The race mode; level tables name it by member name.
enum class GameLevelModel {
  Rank = 0,
  DualMeet = 1,
  Weedout = 2,
  LimitTime = 3,
  WuJing = 4,
};

template <>
struct EnumNames<GameLevelModel> {
  using E = GameLevelModel;
  static constexpr std::array<std::pair<E, std::string_view>, 5> members{{
      {E::Rank, "Rank"},
      {E::DualMeet, "DualMeet"},
      {E::Weedout, "Weedout"},
      {E::LimitTime, "LimitTime"},
      {E::WuJing, "WuJing"},
  }};
};
